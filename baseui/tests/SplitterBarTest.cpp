/*
 * Drives a splitter bar with simulated mouse events in a real, shown dialog and checks the
 * rectangles of the bar and the controls attached to it. The fixture builds the same layout for
 * each test, attaches the controls to the bar's two sides and records the ids the bar reports when
 * a drag ends. Tests then press, move and release at dialog coordinates, or call the bar directly,
 * and compare geometry and the recorded ids. Expected numbers follow from the start layout, so
 * changing a rectangle in the fixture means recalculating them.
 */
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

#include "baseui/SplitterBar.h"
#include "baseui/WidgetIds.h"

namespace {

enum Id
{
    kLeft = 1,
    kRight = 2,
    kBar = 3,
    kFollower = 4,
};

// Left control, a vertical bar and a right control in a 400 x 300 dialog; a follower under
// the left control moves whole with the bar.
class SplitterBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.resize(400, 300);
        Add(new QWidget(&m_dialog), kLeft, QRect(10, 10, 190, 200));
        Add(new QWidget(&m_dialog), kRight, QRect(206, 10, 184, 280));
        Add(new QWidget(&m_dialog), kFollower, QRect(180, 250, 10, 10));
        m_bar = new SplitterBar(&m_dialog);
        Add(m_bar, kBar, QRect(200, 10, 6, 280));
        m_bar->Init(&m_dialog, SplitterBar::MovesHorizontally,
                    [this](int id) { m_moved.push_back(id); });
        // The last argument is the size the control must keep during a drag: 150 pixels for the
        // left one, 20 for the right one.
        m_bar->AddControl(SplitterBar::Before, kLeft, SplitterBar::Resize, 150);
        m_bar->AddControl(SplitterBar::After, kRight, SplitterBar::Resize, 20);
        m_bar->AddControl(SplitterBar::Before, kFollower, SplitterBar::MoveWhole, 0);
        m_dialog.show();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a window that was not exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }

    static void Add(QWidget* control, int id, const QRect& rect)
    {
        WidgetIds::SetControlId(control, id);
        control->setGeometry(rect);
    }
    QRect Geometry(int id) { return WidgetIds::FindControl(&m_dialog, id)->geometry(); }
    std::vector<QRect> All()
    {
        return {Geometry(kLeft), Geometry(kRight), Geometry(kBar), Geometry(kFollower)};
    }

    // Mouse events go to the bar, which holds the mouse while pressed, at (x, 100) of the
    // dialog.
    QPoint At(int x) const { return m_bar->mapFrom(&m_dialog, QPoint(x, 100)); }
    void Press(int x) { QTest::mousePress(m_bar, Qt::LeftButton, {}, At(x)); }
    void MoveTo(int x) { QTest::mouseMove(m_bar, At(x)); }
    void Release(int x) { QTest::mouseRelease(m_bar, Qt::LeftButton, {}, At(x)); }
    // toX must not be empty, since the release happens at its last position.
    void Drag(int fromX, std::vector<int> toX)
    {
        Press(fromX);
        for (int x : toX)
            MoveTo(x);
        Release(toX.back());
    }

    QWidget m_dialog;
    // Owned by m_dialog, its parent, which deletes it.
    SplitterBar* m_bar = nullptr;
    std::vector<int> m_moved;
};

}  // namespace

TEST_F(SplitterBarTest, DraggingThirtyPixelsAndBackRestoresEveryRectangle)
{
    const std::vector<QRect> start = All();
    EXPECT_EQ(m_bar->cursor().shape(), Qt::SplitHCursor);
    Press(203);
    EXPECT_TRUE(m_bar->IsDragging());
    MoveTo(233);
    // The press was 3 pixels inside the bar and that offset is kept, so the mouse at 233 puts the
    // bar at 230. The left control gains 30 pixels of width, the right one loses 30, and the
    // follower shifts by 30 at its old size.
    EXPECT_EQ(Geometry(kBar), QRect(230, 10, 6, 280));
    EXPECT_EQ(Geometry(kLeft), QRect(10, 10, 220, 200));
    EXPECT_EQ(Geometry(kRight), QRect(236, 10, 154, 280));
    EXPECT_EQ(Geometry(kFollower), QRect(210, 250, 10, 10));
    MoveTo(203);
    Release(203);
    EXPECT_EQ(All(), start);
    EXPECT_FALSE(m_bar->IsDragging());
    EXPECT_EQ(m_moved, std::vector<int>{kBar}) << "once per release";
}

TEST_F(SplitterBarTest, MarginsStopTheBarAndShiftPassesThem)
{
    Drag(203, {150, 0});
    EXPECT_EQ(Geometry(kBar).x(), 10 + 150) << "150 pixels from the left control's left edge";
    EXPECT_EQ(Geometry(kLeft), QRect(10, 10, 150, 200));
    Drag(163, {390});
    // The right control ends at 390. Less its 20 pixel margin and the bar's own 6, the bar stops
    // at 364.
    EXPECT_EQ(Geometry(kBar).x(), 390 - 20 - 6) << "the right control keeps its margin";
    EXPECT_EQ(m_moved.size(), 2u);

    m_bar->Shift(-300);
    // 364 - 300 = 64, which leaves the left control 54 pixels wide, well below its margin of 150.
    EXPECT_EQ(Geometry(kBar).x(), 64);
    EXPECT_EQ(Geometry(kLeft), QRect(10, 10, 54, 200));
    EXPECT_EQ(m_moved.size(), 2u) << "a shift is no drag";
}

TEST_F(SplitterBarTest, ALostDragEndsOnce)
{
    m_dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    Press(203);
    MoveTo(223);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(m_bar->IsDragging()) << "the dialog's window lost the focus";
    EXPECT_EQ(m_moved, std::vector<int>{kBar});
    // The drag has already ended and been reported, so this late release must not report it again.
    Release(223);
    EXPECT_EQ(m_moved, std::vector<int>{kBar}) << "the release after it adds nothing";
    EXPECT_EQ(Geometry(kBar).x(), 220);

    Press(223);
    MoveTo(233);
    QWidget grabber(&m_dialog);
    grabber.grabMouse();
    MoveTo(300);
    grabber.releaseMouse();
    EXPECT_EQ(Geometry(kBar).x(), 230) << "another widget took the mouse";
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(m_moved, (std::vector<int>{kBar, kBar}));
}

TEST_F(SplitterBarTest, ABarWithoutRoomDoesNotMoveButReportsTheClick)
{
    // One attached id that cannot be found holds the bar in place for the whole drag; the entry is
    // not simply skipped. The release is still reported.
    m_bar->AddControl(SplitterBar::After, 99, SplitterBar::Resize, 0);  // no such control
    Drag(203, {250});
    EXPECT_EQ(Geometry(kBar).x(), 200);
    EXPECT_EQ(m_moved, std::vector<int>{kBar});
}

TEST_F(SplitterBarTest, FillGapWithBarSpansBothGroups)
{
    Geometry(kBar);
    WidgetIds::FindControl(&m_dialog, kBar)->setGeometry(0, 0, 1, 1);
    m_bar->FillGapWithBar();
    // Across, the bar fills the gap from the left control's end at 200 to the right control's
    // start at 206. Along, it covers both groups together, from 10 to 290.
    EXPECT_EQ(Geometry(kBar), QRect(200, 10, 6, 280));

    SplitterBar vertical(&m_dialog);
    Add(&vertical, 5, QRect(0, 0, 1, 1));
    vertical.Init(&m_dialog, SplitterBar::MovesVertically, {});
    EXPECT_EQ(vertical.cursor().shape(), Qt::SplitVCursor);
    vertical.AddControl(SplitterBar::Before, kLeft, SplitterBar::Resize, 10);
    vertical.AddControl(SplitterBar::After, kFollower, SplitterBar::Resize, 0);
    vertical.FillGapWithBar();
    // The gap runs from the upper control's bottom at 210 to the follower's top at 250. The width
    // is that of the upper control, since the follower's 180 to 190 lies within its 10 to 200.
    EXPECT_EQ(vertical.geometry(), QRect(10, 210, 190, 40));
}
