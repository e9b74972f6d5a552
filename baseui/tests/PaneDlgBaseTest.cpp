/*
 * Docks a small dialog pane in a real main window and checks how it treats focus, Escape, Enter,
 * close requests, clicks and the frame's shortcuts. The fixture creates the pane, hands it to a
 * dock widget, shows the frame and waits until that frame is active, because keyboard focus can't
 * be asserted in an inactive window. The tests reach the pane's controls by the numeric ids given
 * to them while the pane builds itself.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/PaneDlgBase.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "testsupport/UiTest.h"

namespace {

enum ControlId
{
    kPaneEdit = 1701,
    kReadOnly = 1702,
    kButton = 1703,
    kCombo = 1704,
    kEditableCombo = 1705,
};

class SamplePane : public PaneDlgBase
{
public:
    explicit SamplePane(QWidget* parent) : PaneDlgBase(130, parent) {}
    int GetTitleId() const override { return 61400; }

protected:
    // The mix matters for Escape: a writable edit, a read-only one, a button, a fixed combo box
    // and an editable one each take a different path there.
    bool BuildControls() override
    {
        Add(new QLineEdit(this), kPaneEdit);
        auto* readOnly = new QLineEdit(this);
        readOnly->setReadOnly(true);
        Add(readOnly, kReadOnly);
        Add(new QPushButton("Go", this), kButton);
        auto* combo = new QComboBox(this);
        combo->addItems({"a", "b"});
        Add(combo, kCombo);
        auto* editable = new QComboBox(this);
        editable->setEditable(true);
        Add(editable, kEditableCombo);
        return true;
    }

private:
    // The id is both the lookup key for GetDlgItem and the vertical position. For kCombo, 1704 -
    // 1701 = 3 gives y = 10 + 90 = 100, so new ids should follow on without gaps.
    void Add(QWidget* control, int id)
    {
        WidgetIds::SetControlId(control, id);
        control->setGeometry(10, 10 + 30 * (id - kPaneEdit), 120, 24);
    }
};

// A frame with the pane docked in it, active.
class PaneDlgBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dock = new QDockWidget("Tracks", &m_frame);
        m_pane = new SamplePane(m_dock);
        m_pane->SetPaneId(2);
        m_pane->DoCreate();
        m_dock->setWidget(m_pane->GetWnd());
        m_frame.addDockWidget(Qt::LeftDockWidgetArea, m_dock);
        m_frame.setCentralWidget(new QWidget(&m_frame));
        m_frame.show();
        m_frame.activateWindow();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // inactive frame.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
    }

    QWidget* Control(int id) { return m_pane->GetDlgItem(id); }

    QMainWindow m_frame;
    QDockWidget* m_dock = nullptr;
    SamplePane* m_pane = nullptr;
};

}  // namespace

TEST_F(PaneDlgBaseTest, IsAChildWidgetWithItsPaneId)
{
    EXPECT_FALSE(m_pane->isWindow());
    EXPECT_EQ(m_pane->GetPaneId(), 2);
    EXPECT_EQ(m_pane->GetTitleId(), 61400);
    EXPECT_EQ(m_pane->GetWnd(), m_pane);
    EXPECT_TRUE(m_pane->IsInitDone());
}

TEST_F(PaneDlgBaseTest, EscapeLeavesThePaneUnlessAnEditHoldsText)
{
    struct Row
    {
        const char* name;
        int control;
        QString text;
        bool leaves;
    } rows[] = {
        {"edit with text", kPaneEdit, "ride", false},
        {"empty edit", kPaneEdit, "", true},
        {"read-only edit with text", kReadOnly, "fixed", true},
        {"button", kButton, "", true},
        {"closed combo box", kCombo, "", true},
        {"editor of a combo box with text", kEditableCombo, "typed", false},
        {"empty editor of a combo box", kEditableCombo, "", true},
    };
    // The rows share one pane, so a row sets its text even when it is empty: "" has to wipe what
    // the row before typed. The button and the fixed combo box match neither cast and keep their
    // state.
    for (const Row& row : rows) {
        QWidget* target = Control(row.control);
        if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
            combo->setEditText(row.text);
        else if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->setText(row.text);
        target->setFocus();
        // Without this check, a row that expects the focus to leave would also pass if the focus
        // had never arrived.
        ASSERT_EQ(QApplication::focusWidget(), target) << row.name;
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget() != target, row.leaves) << row.name;
        EXPECT_TRUE(m_pane->isVisible()) << row.name;
    }
}

TEST_F(PaneDlgBaseTest, EnterAndEscapeNeverCloseThePane)
{
    Control(kButton)->setFocus();
    QTest::keyClick(Control(kButton), Qt::Key_Return);
    QTest::keyClick(m_pane, Qt::Key_Escape);
    QTest::keyClick(m_pane, Qt::Key_Enter);
    // These three calls are the usual ways to end a dialog from code, next to the keys above.
    m_pane->reject();
    m_pane->accept();
    m_pane->close();
    EXPECT_TRUE(m_pane->isVisible());
    EXPECT_TRUE(m_dock->isVisible());
}

TEST_F(PaneDlgBaseTest, AClickGivesThePaneTheFocus)
{
    Control(kPaneEdit)->setFocus();
    // The controls start at (10, 10), so the point (4, 4) hits the pane's bare background.
    QTest::mouseClick(m_pane, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(QApplication::focusWidget(), m_pane);
}

TEST_F(PaneDlgBaseTest, FrameShortcutsWorkInThePane)
{
    ResourceTable::RegisterAccelerators(63061, {{L"Ctrl+K", 40020}});
    MainFrameImpl router;
    std::vector<unsigned> commands;
    router.SubscribeCommand(40020, 40020, [&](unsigned id) { commands.push_back(id); });
    auto* bars = new CommandBars(&m_frame, &router);
    bars->LoadAccelerators(63061);
    Control(kPaneEdit)->setFocus();
    QTest::keyClick(Control(kPaneEdit), Qt::Key_K, Qt::ControlModifier);
    // Comparing the whole vector also catches a command that is delivered twice.
    EXPECT_EQ(commands, std::vector<unsigned>{40020});
    // The router is a local of this test while the frame belongs to the fixture, so the bars are
    // deleted here and don't outlive the router they were given.
    delete bars;
}
