/*
 * Checks that DlgResizer plans a dialog layout in rectangles and touches the widgets only when
 * MoveAll runs. A test places controls with Add, gives the dialog to a resizer, edits rectangles
 * by control id and compares the plan or, after MoveAll, the real geometry. Planned rectangles are
 * in dialog coordinates, also for nested controls.
 */
#include <gtest/gtest.h>
#include <QWidget>

#include "baseui/DlgResizer.h"
#include "baseui/WidgetIds.h"

namespace {

// A 400 x 300 dialog; controls are placed by the tests.
class DlgResizerTest : public testing::Test
{
protected:
    QWidget* Add(int id, const QRect& rect, QWidget* parent = nullptr)
    {
        auto* control = new QWidget(parent ? parent : &m_dialog);
        WidgetIds::SetControlId(control, id);
        control->setGeometry(rect);
        return control;
    }

    QWidget m_dialog;

    void SetUp() override { m_dialog.resize(400, 300); }
};

// Right and bottom are exclusive here: QRect(1, 2, 3, 4) becomes 1, 2, 1 + 3 = 4, 2 + 4 = 6, while
// QRect::right() would give 3.
DlgRect Rect(int left, int top, int right, int bottom)
{
    return {left, top, right, bottom};
}

}  // namespace

TEST_F(DlgResizerTest, UnknownControlsGiveEmptyRectanglesAndChangeNothing)
{
    DlgResizer resizer(&m_dialog);
    EXPECT_EQ(resizer.GetRect(77), DlgRect());
    EXPECT_FALSE(resizer.SetSide(77, DlgResizer::Left, 5));
    EXPECT_FALSE(resizer.MakeTheSame(77, 0));
    // Added after the resizer was built, so ids must be looked up on use and not collected in the
    // constructor.
    Add(5, QRect(1, 2, 3, 4));
    EXPECT_FALSE(resizer.MakeTheSame(5, 77));
    EXPECT_EQ(resizer.GetRect(5), Rect(1, 2, 4, 6)) << "the failed copy left the control";
    EXPECT_EQ(resizer.GetRect(0), Rect(0, 0, 400, 300)) << "id 0 is the dialog";
    EXPECT_EQ(resizer.GetClientRect(), Rect(0, 0, 400, 300));
    resizer.MoveAll(true);
    EXPECT_EQ(m_dialog.size(), QSize(400, 300));
}

TEST_F(DlgResizerTest, AlignmentSidesCornersAndInsets)
{
    Add(1, QRect(0, 0, 100, 100));
    Add(2, QRect(300, 200, 11, 21));
    DlgResizer resizer(&m_dialog);
    // Centring 11 pixels in 100 leaves (100 - 11) / 2 = 44.5, expected as 45; the height gives
    // (100 - 21) / 2 = 39.5, expected as 40.
    ASSERT_TRUE(resizer.AlignHorizontal(2, 1));
    EXPECT_EQ(resizer.GetLeft(2), 45);
    EXPECT_EQ(resizer.GetRight(2), 56);
    ASSERT_TRUE(resizer.AlignVertical(2, 1));
    EXPECT_EQ(resizer.GetRect(2), Rect(45, 40, 56, 61));

    ASSERT_TRUE(resizer.MoveTo(2, DlgResizer::BottomRight, QPoint(200, 150)));
    EXPECT_EQ(resizer.GetRect(2), Rect(189, 129, 200, 150));
    EXPECT_EQ(resizer.GetCorner(2, DlgResizer::TopLeft), QPoint(189, 129));
    ASSERT_TRUE(resizer.Inscribe(2, 1, 10));
    EXPECT_EQ(resizer.GetRect(2), Rect(10, 10, 90, 90));
    // From 10, 10, 90, 90: the right side goes to 95, the move by -3 gives left 7 and right 92,
    // the move by 4 gives top 14 and bottom 94.
    ASSERT_TRUE(resizer.ShiftSide(2, DlgResizer::Right, 5));
    ASSERT_TRUE(resizer.MoveH(2, -3));
    ASSERT_TRUE(resizer.MoveV(2, 4));
    EXPECT_EQ(resizer.GetRect(2), Rect(7, 14, 92, 94));
    ASSERT_TRUE(resizer.SetHorizontal(2, 1));
    EXPECT_EQ(resizer.GetRect(2), Rect(0, 14, 100, 94));
    EXPECT_EQ(DlgResizer::CornerSideH(DlgResizer::BottomLeft), DlgResizer::Left);
    EXPECT_EQ(DlgResizer::CornerSideV(DlgResizer::TopRight), DlgResizer::Top);

    EXPECT_EQ(m_dialog.findChild<QWidget*>("2")->geometry(), QRect(300, 200, 11, 21))
        << "nothing moves before MoveAll";
    resizer.MoveAll(true);
    EXPECT_EQ(m_dialog.findChild<QWidget*>("2")->geometry(), QRect(0, 14, 100, 80));
}

TEST_F(DlgResizerTest, NestedControlsUseDialogCoordinates)
{
    QWidget* box = Add(10, QRect(50, 60, 200, 200));
    QWidget* inner = Add(11, QRect(5, 5, 20, 20), box);
    DlgResizer resizer(&m_dialog);
    EXPECT_EQ(resizer.GetRect(11), Rect(55, 65, 75, 85));
    // The box starts at 50, 60, so 100, 100 in the dialog becomes 50, 40 in the box.
    resizer.SetRect(11, Rect(100, 100, 130, 110));
    resizer.MoveAll(true);
    EXPECT_EQ(inner->geometry(), QRect(50, 40, 30, 10));
}

TEST_F(DlgResizerTest, MoveAllWithoutRedrawRaisesControlsInAscendingId)
{
    QWidget* grid = Add(1102, QRect(0, 0, 50, 50));
    QWidget* placeholder = Add(1101, QRect(0, 0, 50, 50));
    ASSERT_EQ(m_dialog.childAt(10, 10), placeholder);
    {
        DlgResizer resizer(&m_dialog);
        resizer.GetRect(1102);
        resizer.GetRect(1101);
        resizer.MoveAll(true);
    }
    EXPECT_EQ(m_dialog.childAt(10, 10), placeholder) << "redraw keeps the order";
    DlgResizer resizer(&m_dialog);
    resizer.MakeTheSame(1102, 1101);
    // Raising goes by id, not by creation: 1102 comes last and ends on top, though 1101 was
    // created later.
    resizer.MoveAll(false);
    EXPECT_EQ(m_dialog.childAt(10, 10), grid) << "the grid over the placeholder";
}
