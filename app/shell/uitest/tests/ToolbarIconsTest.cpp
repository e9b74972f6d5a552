// The toolbars show icons, their words in the tooltips, at the size "Large icons" chooses.
#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHelpEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>

#include "app/document/files/TracksFileUI.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/ToolbarOptions.h"
#include "app/shell/shared/ShellIds.h"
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
    // Customize... through the frame's command, answering its dialog with the check boxes of
    // those names set so.
    void Customize(MainFrame& frame, const std::map<QString, bool>& boxes)
    {
        UiTest::WhenModal([boxes](QWidget* dialog) {
            for (const auto& [name, on] : boxes)
                dialog->findChild<QCheckBox*>(name)->setChecked(on);
            qobject_cast<QDialog*>(dialog)->accept();
        });
        frame.GetCommandBars()->Execute(ShellId::CMD_CUSTOMIZE);
    }
    void ChooseLargeIcons(MainFrame& frame, bool large)
    {
        Customize(frame, {{"large-icons", large}});
    }
    // The tooltip the button shows when the mouse rests on it; empty when it shows none.
    static QString RestOn(QToolButton& button)
    {
        QToolTip::hideText();
        const QPoint centre = button.rect().center();
        QHelpEvent rest(QEvent::ToolTip, centre, button.mapToGlobal(centre));
        QApplication::sendEvent(&button, &rest);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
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

TEST_F(ToolbarIconsTest, ScreenTipsAndTheirKeysFollowTheOptions)
{
    std::unique_ptr<MainFrame> frame = Start();
    QToolButton* open = nullptr;
    for (QToolButton* button : CommandButtons(*frame->GetWnd())) {
        if (button->defaultAction()->objectName() ==
            "cmd-" + QString::number(TracksFileUI::CMD_OPEN))
            open = button;
    }
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(RestOn(*open), "Open an existing track");
    Customize(*frame, {{"screen-tips", true}, {"shortcuts-in-tips", true}});
    EXPECT_EQ(RestOn(*open), "Open an existing track (Ctrl+O)");
    // Off: no tip at all, not the menu text with its keys either, whatever the keys option says.
    Customize(*frame, {{"screen-tips", false}});
    EXPECT_EQ(RestOn(*open), "");
    EXPECT_FALSE(ToolbarOptions::ShowsTip(*open));
    // A command update pass, as the frame tick runs, does not bring the tip back.
    frame->GetCommandBars()->UpdateToolBars();
    EXPECT_EQ(RestOn(*open), "");
    Customize(*frame, {{"screen-tips", true}, {"shortcuts-in-tips", false}});
    EXPECT_EQ(RestOn(*open), "Open an existing track");
    EXPECT_TRUE(ToolbarOptions::ShowsTip(*open));
}
