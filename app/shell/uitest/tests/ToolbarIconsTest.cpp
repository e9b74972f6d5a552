// The toolbars show icons, their words in the tooltips, at the size "Large icons" chooses.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "app/shell/frame/MainFrame.h"
#include "app/shell/startup/ShellResources.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"
#include "testsupport/UiTest.h"

namespace {

// The buttons of the frame's toolbars that stand for a command (not the colour box).
std::vector<QToolButton*> CommandButtons(QMainWindow& window)
{
    std::vector<QToolButton*> buttons;
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button && action->isVisible() && !action->isSeparator() &&
                !qobject_cast<QWidgetAction*>(action))
                buttons.push_back(button);
        }
    }
    return buttons;
}

// True when the icon draws something at that size.
bool Draws(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

}  // namespace

class ToolbarIconsTest : public ShellTest
{
protected:
    // Customize... through the frame's command, answering its dialog with Large icons set so.
    void ChooseLargeIcons(MainFrame& frame, bool large)
    {
        UiTest::WhenModal([large](QWidget* dialog) {
            dialog->findChild<QCheckBox*>("large-icons")->setChecked(large);
            qobject_cast<QDialog*>(dialog)->accept();
        });
        frame.GetCommandBars()->Execute(ShellId::CMD_CUSTOMIZE);
    }
};

TEST_F(ToolbarIconsTest, EveryButtonShowsAnIconWithItsWordsInTheTooltip)
{
    std::unique_ptr<MainFrame> frame = Start();
    const std::vector<QToolButton*> buttons = CommandButtons(*frame->GetWnd());
    ASSERT_GE(buttons.size(), 15u);
    for (QToolButton* button : buttons) {
        QAction* action = button->defaultAction();
        const std::string name = action->objectName().toStdString();
        EXPECT_TRUE(Draws(action->icon(), 24)) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
        EXPECT_FALSE(action->toolTip().isEmpty()) << name;
    }
    for (bool large : {false, true}) {
        ChooseLargeIcons(*frame, large);
        const int size = large ? 24 : 16;
        for (QToolButton* button : CommandButtons(*frame->GetWnd()))
            EXPECT_EQ(button->iconSize(), QSize(size, size))
                << button->defaultAction()->objectName().toStdString();
    }
}
