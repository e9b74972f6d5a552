/*
 * Exercises DockingPaneManager on a QMainWindow: panes are made by id, docked, tabbed, floated,
 * closed, saved and restored, and blink in their tabs. SetUp registers the titles, builds the
 * frame and creates panes 1 to 3, each backed by a CountingWindow that the manager fills in only
 * when the pane first shows. Qt settles the layout in its event loop, so checks of geometry and
 * front tabs poll with UiTest::WaitFor after Show. The blink period is static state shared between
 * tests, which is why TearDown puts it back. A table test at the end covers the choice of tab
 * colour without any widgets.
 */
#include <memory>

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include "baseui/DockingPane.h"
#include "baseui/DockingPaneManager.h"
#include "baseui/DockingPanePaintManager.h"
#include "baseui/DockingPaneTabbedContainer.h"
#include "baseui/PaneWndIface.h"
#include "baseui/ResourceTable.h"
#include "baseui/TabPaintManager.h"
#include "testsupport/UiTest.h"

namespace {

// A pane window that counts how often it is made.
class CountingWindow : public PaneWndIface
{
public:
    explicit CountingWindow(int titleId) : m_titleId(titleId) {}
    // Null until DoCreate has run.
    QWidget* GetWnd() override { return m_edit; }
    void DoCreate() override
    {
        // Counts calls and not editors: a second call would keep the editor but still raise the
        // number, so a needless call shows up in the tests.
        ++made;
        if (!m_edit)
            m_edit = new QPlainTextEdit;
    }
    int GetTitleId() const override { return m_titleId; }

    int made = 0;

private:
    int m_titleId;
    QPlainTextEdit* m_edit = nullptr;
};

// An offscreen frame with three panes side by side at the top.
class DockingPaneManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The titles must be in the table before CreatePane, as a window gives only the id of its
        // title.
        ResourceTable::RegisterStrings({{63096, L"Map"}, {63097, L"Tracks"}, {63098, L"Points"}});
        m_frame.reset(new QMainWindow);
        m_frame->resize(1000, 800);
        m_panes = new DockingPaneManager(m_frame.get());
        for (int id = 1; id <= 3; ++id)
            m_panes->CreatePane(id, QSize(300, 200), DockingPaneManager::kTop, 0,
                                &m_windows[id - 1]);
    }
    void TearDown() override
    {
        DockingPaneTabbedContainer::SetBlinkPeriod(DockingPaneTabbedContainer::kBlinkPeriodMs);
    }
    void Show()
    {
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    }
    DockingPane* Pane(int id) { return m_panes->FindPane(id); }
    // The tab bar that Qt made for the panes of a group, and the tab of a title in it.
    QTabBar* TabBar(const QString& title, int& tab)
    {
        // Qt makes these tab bars itself, so they can be found only by searching the frame. Hidden
        // bars are passed over because Qt may keep unused ones, and tab is written only when a
        // match is found.
        for (QTabBar* bar : m_frame->findChildren<QTabBar*>()) {
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) == title && bar->isVisible()) {
                    tab = i;
                    return bar;
                }
            }
        }
        return nullptr;
    }
    QString FrontTab()
    {
        int tab = -1;
        // Map is the title of pane 1, so this finds the group that pane 1 belongs to; without a
        // visible tab bar for it the result is empty.
        QTabBar* bar = TabBar("Map", tab);
        return bar ? bar->tabText(bar->currentIndex()) : QString();
    }
    QRect Rect(int id) { return Pane(id)->geometry(); }

    // Declared before m_frame and so destroyed after it: the panes hold pointers to these windows
    // and must go first.
    CountingWindow m_windows[3] = {CountingWindow(63096), CountingWindow(63097),
                                   CountingWindow(63098)};
    std::unique_ptr<QMainWindow> m_frame;
    DockingPaneManager* m_panes = nullptr;
};

TEST_F(DockingPaneManagerTest, PanesAreNamedTitledAndDockedBesideTheirNeighbour)
{
    EXPECT_EQ(m_frame->findChild<DockingPane*>("pane-2"), Pane(2));
    EXPECT_EQ(Pane(2)->windowTitle(), "Tracks");
    Show();
    m_panes->DockPane(2, DockingPaneManager::kRight, 1);
    EXPECT_TRUE(UiTest::WaitFor([this] { return Rect(2).left() > Rect(1).right(); }));
    // Pane 3 goes under pane 1 alone and not under the whole row, so its left edge stays to the
    // left of pane 2.
    m_panes->DockPane(3, DockingPaneManager::kBottom, 1);
    EXPECT_TRUE(UiTest::WaitFor(
        [this] { return Rect(3).top() > Rect(1).bottom() && Rect(3).left() < Rect(2).left(); }));
    m_panes->DockPane(2, DockingPaneManager::kLeft, 1);
    EXPECT_TRUE(UiTest::WaitFor([this] { return Rect(2).right() < Rect(1).left(); }));
    // With kCentralArea in place of a neighbour's id, the side is taken relative to the middle of
    // the frame, which Qt reports as the left dock area.
    m_panes->DockPane(3, DockingPaneManager::kLeft, DockingPaneManager::kCentralArea);
    EXPECT_TRUE(UiTest::WaitFor(
        [this] { return m_frame->dockWidgetArea(Pane(3)) == Qt::LeftDockWidgetArea; }));
}

TEST_F(DockingPaneManagerTest, AttachTabifiesAndSelectRaises)
{
    Show();
    m_panes->AttachPane(2, 1);
    EXPECT_TRUE(m_frame->tabifiedDockWidgets(Pane(1)).contains(Pane(2)));
    // Tabbed panes share one container object, and the blink test below relies on this.
    EXPECT_EQ(Pane(2)->GetTabbedContainer(), Pane(1)->GetTabbedContainer());
    m_panes->SelectPane(1);
    EXPECT_TRUE(UiTest::WaitFor([this] { return FrontTab() == "Map"; }))
        << FrontTab().toStdString();
    m_panes->SelectPane(2);
    EXPECT_TRUE(UiTest::WaitFor([this] { return FrontTab() == "Tracks"; }));
}

TEST_F(DockingPaneManagerTest, FloatToggleAndUnknownIds)
{
    Show();
    const QRect rect(200, 200, 200, 320);
    m_panes->FloatPane(3, rect);
    EXPECT_TRUE(m_panes->IsPaneFloating(3));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Pane(3)->geometry() == rect; }))
        << Pane(3)->geometry().x() << "," << Pane(3)->geometry().y() << " "
        << Pane(3)->geometry().width() << "x" << Pane(3)->geometry().height();

    // The focus is parked in another widget, so that a pane that grabbed it while being shown
    // would be noticed.
    QLineEdit* focusHolder = new QLineEdit(m_frame.get());
    m_frame->setCentralWidget(focusHolder);
    focusHolder->setFocus();
    m_panes->ClosePane(2);
    EXPECT_TRUE(m_panes->IsPaneClosed(2));
    m_panes->TogglePane(2);
    EXPECT_FALSE(m_panes->IsPaneClosed(2));
    EXPECT_TRUE(Pane(2)->isVisible());
    EXPECT_FALSE(Pane(2)->HasFocus()) << "shown without the focus";
    m_panes->TogglePane(2);
    EXPECT_TRUE(m_panes->IsPaneClosed(2));

    // The saved bytes describe the whole arrangement, so comparing them afterwards shows that none
    // of the calls with id 99 moved anything, including those that name a real pane and an unknown
    // neighbour.
    const QByteArray before = m_panes->SaveState(1);
    m_panes->TogglePane(99);
    m_panes->DockPane(99, DockingPaneManager::kLeft, 1);
    m_panes->DockPane(1, DockingPaneManager::kLeft, 99);
    m_panes->FloatPane(99, rect);
    m_panes->AttachPane(99, 1);
    m_panes->AttachPane(1, 99);
    m_panes->SelectPane(99);
    m_panes->BlinkPane(99, true);
    EXPECT_FALSE(m_panes->IsPaneFloating(99));
    // An unknown pane counts as closed but not as floating.
    EXPECT_TRUE(m_panes->IsPaneClosed(99));
    EXPECT_EQ(m_panes->FindPane(99), nullptr);
    EXPECT_EQ(m_panes->SaveState(1), before);
}

TEST_F(DockingPaneManagerTest, AWindowIsMadeOnFirstShowOnly)
{
    // Closed before the frame is shown, so pane 3 never becomes visible and its window must not be
    // made.
    m_panes->ClosePane(3);
    EXPECT_EQ(m_windows[0].made, 0) << "not before the pane shows";
    Show();
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_windows[0].made == 1; }));
    EXPECT_EQ(m_windows[2].made, 0) << "a closed pane has no window yet";
    EXPECT_EQ(Pane(3)->widget(), nullptr);
    // Checked without waiting: the window has to exist as soon as ShowPane returns.
    m_panes->ShowPane(3, true);
    EXPECT_EQ(m_windows[2].made, 1);
    EXPECT_EQ(Pane(3)->widget(), m_windows[2].GetWnd());
    // Closing keeps the window, so showing the pane again must leave the count at 1.
    m_panes->ClosePane(3);
    m_panes->ShowPane(3, false);
    EXPECT_EQ(m_windows[2].made, 1);
}

TEST_F(DockingPaneManagerTest, ARestoredStateGivesTheSavedArrangement)
{
    Show();
    m_panes->DockPane(2, DockingPaneManager::kRight, 1);
    m_panes->DockPane(3, DockingPaneManager::kBottom, 1);
    ASSERT_TRUE(UiTest::WaitFor([this] { return Rect(3).top() > Rect(1).bottom(); }));
    // The 7 is stored with the state, and RestoreState accepts the bytes only when it is given the
    // same number. The wait above lets the layout settle first, or the rectangles taken next would
    // be stale.
    const QByteArray saved = m_panes->SaveState(7);
    const QRect rects[] = {Rect(1), Rect(2), Rect(3)};

    m_panes->FloatPane(3, QRect(100, 100, 200, 200));
    m_panes->ClosePane(2);
    // A refused state must leave the current arrangement as it is, so pane 2 is still closed
    // afterwards.
    EXPECT_FALSE(m_panes->RestoreState(saved, 8)) << "another layout version";
    EXPECT_TRUE(m_panes->IsPaneClosed(2));
    ASSERT_TRUE(m_panes->RestoreState(saved, 7));
    EXPECT_FALSE(m_panes->IsPaneFloating(3));
    EXPECT_FALSE(m_panes->IsPaneClosed(2));
    EXPECT_TRUE(UiTest::WaitFor(
        [&] { return Rect(1) == rects[0] && Rect(2) == rects[1] && Rect(3) == rects[2]; }));
}

TEST_F(DockingPaneManagerTest, PanesOfATabGroupShareOneBlinkTimer)
{
    auto* focusHolder = new QLineEdit;
    m_frame->setCentralWidget(focusHolder);
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    focusHolder->setFocus();
    // An hour, so the timer cannot fire during the test and the ticks made by hand give exact
    // counts. It is set before BlinkPane starts the timer.
    DockingPaneTabbedContainer::SetBlinkPeriod(3600 * 1000);
    m_panes->AttachPane(2, 1);
    DockingPaneTabbedContainer* group = Pane(1)->GetTabbedContainer();
    // With pane 1 in front, the tab of pane 2 is an unselected one, and its colour can be followed
    // from tick to tick.
    m_panes->SelectPane(1);
    m_panes->BlinkPane(1, true);
    m_panes->BlinkPane(2, true);
    EXPECT_TRUE(group->IsBlinkTimerRunning());
    EXPECT_FALSE(Pane(3)->GetTabbedContainer()->IsBlinkTimerRunning());
    EXPECT_FALSE(Pane(3)->IsCollapsed());

    // Ticks count from 0: the first makes 1, which is odd and shows the blink colour, and the
    // second makes 2, which shows the usual one.
    group->OnBlinkTick();
    int tab = -1;
    QTabBar* bar = TabBar("Tracks", tab);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabTextColor(tab), TabPaintManager::BlinkColor()) << "odd tick";
    group->OnBlinkTick();
    EXPECT_EQ(group->GetBlinkCount(), 2);
    EXPECT_NE(bar->tabTextColor(tab), TabPaintManager::BlinkColor()) << "even tick";

    // Activating a pane ends its blinking, but the timer and the count belong to the group. They
    // go on at 2 until the last blinking pane stops, and only then does the count return to 0.
    m_panes->ShowPane(1, true);
    EXPECT_TRUE(UiTest::WaitFor([this] { return !Pane(1)->IsBlinking(); }));
    EXPECT_TRUE(group->IsBlinkTimerRunning()) << "pane 2 still blinks";
    EXPECT_EQ(group->GetBlinkCount(), 2);
    m_panes->ShowPane(2, true);
    EXPECT_TRUE(UiTest::WaitFor([this] { return !Pane(2)->IsBlinking(); }));
    EXPECT_FALSE(group->IsBlinkTimerRunning());
    EXPECT_EQ(group->GetBlinkCount(), 0);
}

TEST_F(DockingPaneManagerTest, OptionsAndTheCaptionStyle)
{
    m_panes->CreatePane(4, QSize(100, 100), DockingPaneManager::kLeft,
                        DockingPane::kNoClose | DockingPane::kNoHide | DockingPane::kNoCaption,
                        nullptr);
    EXPECT_FALSE(Pane(4)->features() & QDockWidget::DockWidgetClosable);
    // Qt draws its own caption while titleBarWidget() is null, so a pane without a caption needs a
    // widget there.
    EXPECT_NE(Pane(4)->titleBarWidget(), nullptr) << "an empty title bar";
    EXPECT_TRUE(Pane(1)->features() & QDockWidget::DockWidgetClosable);
    EXPECT_EQ(Pane(1)->titleBarWidget(), nullptr);
    EXPECT_EQ(m_panes->CreatePane(4, QSize(), 0, 0, nullptr), Pane(4)) << "one pane per id";
    // Applied twice on purpose: the rule must not pile up in the frame's style sheet.
    DockingPanePaintManager::Apply(m_frame.get());
    DockingPanePaintManager::Apply(m_frame.get());
    EXPECT_EQ(m_frame->styleSheet().count("QDockWidget::title"), 1);
}

TEST(TabPaintManagerTest, TabColors)
{
    const TabPaintManager::ColorSet colors{QColor(1, 1, 1), QColor(2, 2, 2)};
    const QColor orange(255, 194, 115);
    // QColor::rgb() carries the alpha in its top byte, 0xFFFFC273 here, so that byte is masked
    // off.
    EXPECT_EQ(orange.rgb() & 0xFFFFFF, 0xFFC273u);
    // Orange needs all three: blinking, no focus and an odd count. Selection does not matter then,
    // as the row with count 3 shows; otherwise it picks between the normal and the selected
    // colour.
    const struct
    {
        bool blinking, focused;
        int count;
        bool selected;
        QColor expected;
    } rows[] = {
        {true, false, 1, false, orange},         {true, false, 3, true, orange},
        {true, false, 2, false, colors.normal},  {true, false, 0, true, colors.selected},
        {true, true, 1, false, colors.normal},   {true, true, 1, true, colors.selected},
        {false, false, 1, false, colors.normal}, {false, false, 1, true, colors.selected},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            TabPaintManager::TabColor(colors, row.blinking, row.focused, row.count, row.selected),
            row.expected)
            << row.blinking << row.focused << row.count << row.selected;
    }
}

}  // namespace
