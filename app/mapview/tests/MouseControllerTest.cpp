// The map view's mouse and keys: clicks, drags, zooms, pans, point steps, hover timing, the
// cursors and the selection tool, through a window that hands its events to the controller.
#include <cmath>

#include <QTest>

#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/tests/MouseTestHost.h"

namespace {

// Two to the power of a quarter: four notches one way change the scale by a factor of two.
const double kQuarterNotch = 1.189207115002721;

TracksStateHolderImpl& State()
{
    return TracksStateHolderImpl::Instance();
}

class MouseNavigationTest : public MouseDocumentTest
{
};

}  // namespace

TEST_F(MouseNavigationTest, AClickMayMoveFourPixelsOnEachAxis)
{
    // The limit holds for each axis by itself: (4, 4) is still a click although the cursor went
    // more than five pixels diagonally, while 5 on a single axis is not.
    const struct
    {
        int dx, dy;
        bool click;
    } rows[] = {{4, 0, true}, {0, -4, true}, {4, 4, true}, {5, 0, false}, {0, 5, false}};
    for (const auto& row : rows) {
        // With point 0 current at the start, a 3 at the end of the row means the release clicked
        // the hovered point, and a 0 means it did not.
        State().SetCurrentPoint(track, 0);
        HoverPoint(3);
        Press({300, 300});
        Move({300 + row.dx, 300 + row.dy}, Qt::LeftButton);
        HoverPoint(3);  // the drag moved the map; the record stays for the release
        Release({300 + row.dx, 300 + row.dy});
        EXPECT_EQ(Current().second, row.click ? 3 : 0) << row.dx << ", " << row.dy;
    }
}

TEST_F(MouseNavigationTest, PanDragStartsAfterFourPixelsAndKeepsTheGrabbedPointUnderTheCursor)
{
    const GeoPoint center = view->GetCenter();
    const GeoPoint grabbed = view->PixelToGeo({200, 200});
    Press({200, 200});
    EXPECT_EQ(mouse->GetCursorShape(), MouseCursor::GRAB);
    // The start of a pan is measured by the sum of both axes: 2 + 1 = 3 leaves the map alone, 2 +
    // 2 = 4 moves it. Clicks are judged per axis, so a small drag can move the map and still click
    // on release.
    Move({202, 201}, Qt::LeftButton);
    EXPECT_EQ(view->GetCenter(), center) << "three pixels summed";
    Move({202, 202}, Qt::LeftButton);
    EXPECT_NE(view->GetCenter(), center);
    // The way counts from the press, not from the start of the pan, so the grabbed point does not
    // trail the cursor by the first few pixels.
    ExpectGeoNear(view->PixelToGeo({202, 202}), grabbed, 1e-5);
    Move({260, 150}, Qt::LeftButton);
    ExpectGeoNear(view->PixelToGeo({260, 150}), grabbed, 1e-5);
    Release({260, 150});
    EXPECT_EQ(mouse->GetCursorShape(), MouseCursor::HAND);
}

TEST_F(MouseNavigationTest, DoubleClickCentresAndZoomsTwice)
{
    const GeoPoint under = view->PixelToGeo({100, 500});
    Send(QEvent::MouseButtonDblClick, {100, 500}, Qt::LeftButton, Qt::LeftButton);
    ExpectGeoNear(view->GetCenter(), under, 1e-12);
    EXPECT_DOUBLE_EQ(view->GetScale(), 0.5);
}

TEST_F(MouseNavigationTest, WheelZoomsAQuarterPowerOfTwoPerNotchAboutTheCursor)
{
    // The factor is 2 to the power of delta / 480, so parts of a notch count in proportion: 60
    // gives the square root of one notch, 240 gives two notches. A positive delta divides the
    // scale, which is in metres per pixel.
    const struct
    {
        int delta;
        double factor;
    } rows[] = {{120, kQuarterNotch},
                {-120, 1 / kQuarterNotch},
                {60, std::sqrt(kQuarterNotch)},
                {240, std::sqrt(2.0)}};
    for (const auto& row : rows) {
        view->SetScale(10);
        // The scale is set back for each row but the centre is not. Zooming about this pixel
        // shifts the centre, so the place under the cursor is read anew.
        const GeoPoint under = view->PixelToGeo({600, 150});
        Wheel({600, 150}, row.delta);
        EXPECT_NEAR(view->GetScale(), 10 / row.factor, 1e-9) << row.delta;
        ExpectGeoNear(view->PixelToGeo({600, 150}), under, 2e-5);
    }
}

TEST_F(MouseNavigationTest, KeysZoomAndPanByTable)
{
    // 1.2599 is the cube root of two, so three plain presses double the magnification; 1.0905 is
    // the eighth root, the fine step of Shift with the page keys. Arrows pan by 72 or 54 pixels, 9
    // percent of the 800 x 600 window each way, or by 6 with Shift.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double zoom;  // old scale / new scale
        int dx, dy;
    } rows[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1.2599210498948732, 0, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 1 / 1.2599210498948732, 0, 0},
        {Qt::Key_Plus, Qt::ControlModifier, 2, 0, 0},
        {Qt::Key_Minus, Qt::ControlModifier, 0.5, 0, 0},
        // "+" typed with Shift zooms as "-" does the other way.
        {Qt::Key_Plus, Qt::ShiftModifier, 1.2599210498948732, 0, 0},
        {Qt::Key_Minus, Qt::NoModifier, 1 / 1.2599210498948732, 0, 0},
        {Qt::Key_Equal, Qt::ShiftModifier, 1.2599210498948732, 0, 0},
        {Qt::Key_PageDown, Qt::ShiftModifier, 1.0905077326652577, 0, 0},
        {Qt::Key_PageUp, Qt::ShiftModifier, 1 / 1.0905077326652577, 0, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, 1 / 1.2599210498948732, 0, 0},
        {Qt::Key_Plus, Qt::KeypadModifier, 1.2599210498948732, 0, 0},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, 1.2599210498948732, 0, 0},
        {Qt::Key_Left, Qt::NoModifier, 1, -72, 0},
        {Qt::Key_Right, Qt::NoModifier, 1, 72, 0},
        {Qt::Key_Up, Qt::NoModifier, 1, 0, -54},
        {Qt::Key_Down, Qt::ShiftModifier, 1, 0, 6},
        {Qt::Key_Left, Qt::ShiftModifier, 1, -6, 0},
    };
    for (const auto& row : rows) {
        view->SetScale(10);
        view->SetCenter(PointOf(track, 2));
        // A second transform works out where the pan should end, so the table can speak in pixels.
        // Rows with 0, 0 demand that a key zoom keeps the centre.
        CoordTransform expected;
        expected.SetClientRect(view->GetClientRect());
        expected.SetScale(10);
        expected.SetCenter(PointOf(track, 2));
        expected.Pan(row.dx, row.dy);
        QTest::keyClick(host.get(), row.key, row.modifiers);
        EXPECT_NEAR(view->GetScale(), 10 / row.zoom, 1e-9) << row.key;
        ExpectGeoNear(view->GetCenter(), expected.GetCenter(), 1e-12);
    }
}

TEST_F(MouseNavigationTest, KeysStepThroughPointsAndDeleteTheCurrentOne)
{
    State().SetCurrentPoint(track, 2);
    QTest::keyClick(host.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Current(), std::make_pair(track, 3));
    QTest::keyClick(host.get(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(host.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Current(), std::make_pair(track, 1));
    QTest::keyClick(host.get(), 'n');
    EXPECT_EQ(Current(), std::make_pair(track, 2));
    QTest::keyClick(host.get(), 'p');
    EXPECT_EQ(Current(), std::make_pair(track, 1));
    // Shift or Caps Lock: "N" and "P" as the shortcut page writes them.
    QTest::keyClick(host.get(), 'N', Qt::ShiftModifier);
    EXPECT_EQ(Current(), std::make_pair(track, 2));
    QTest::keyClick(host.get(), 'P', Qt::ShiftModifier);
    EXPECT_EQ(Current(), std::make_pair(track, 1));

    const boost::shared_ptr<TrackI> object = TrackTreeHolder::Instance().GetTrack(track);
    TrackPoint point;
    // Plain Delete only marks the current point invalid: it can still be read at index 1 and the
    // track keeps its 5 points. With Shift the point leaves the track and the count falls to 4.
    QTest::keyClick(host.get(), Qt::Key_Delete);
    ASSERT_TRUE(object->GetPoint(1, point));
    EXPECT_FALSE(point.IsValid()) << "removed by the user, kept";
    EXPECT_EQ(object->GetPointCount(), 5);
    State().SetCurrentPoint(track, 3);
    QTest::keyClick(host.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(object->GetPointCount(), 4) << "erased";
}

TEST_F(MouseNavigationTest, NoLabelBeforeTheMouseRests400Ms)
{
    const PixelPoint pixel = PixelOf(track, 2);
    Move({pixel.first + 3, pixel.second + 2});
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::NONE);
    // Just short of the 0.4 s the mouse has to rest; the 0.11 s further down makes it 0.41 s in
    // total.
    clock->Advance(0.3);
    EXPECT_FALSE(mouse->NeedsHoverUpdate());
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::NONE);
    clock->Advance(0.11);
    EXPECT_TRUE(mouse->NeedsHoverUpdate());
    EXPECT_TRUE(view->NeedsRedraw());
    // The resting frame collects over all tracks and finds the point; its label is drawn, and
    // stays in the frames after it.
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::SELECTED_POINT);
    EXPECT_EQ(view->GetHover().index, 2);
    const QImage rested = DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::SELECTED_POINT);
    // A click on it now makes it current.
    Click({pixel.first + 3, pixel.second + 2});
    EXPECT_EQ(Current(), std::make_pair(track, 2));
    // Moving clears the hover in the next frame.
    Move({pixel.first + 30, pixel.second + 2});
    const QImage moved = DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::NONE);
    // The label's outlined text lay above right of the point, and went with the move.
    int label = 0;
    // Counts pixels whose grey value differs by more than 60 between the frames with and without
    // the label. The strip of 95 x 35 pixels keeps five pixels clear of the point itself, which
    // the click in between made current.
    for (int y = pixel.second - 40; y < pixel.second - 5; ++y) {
        for (int x = pixel.first + 5; x < pixel.first + 100; ++x)
            label += std::abs(qGray(rested.pixel(x, y)) - qGray(moved.pixel(x, y))) > 60;
    }
    EXPECT_GT(label, 50);
}

TEST_F(MouseNavigationTest, APlainTracksLabelIsHeldWithinTenPixelsUntilTheMouseLeaves)
{
    // With no active track the fixture's track is a plain one, so the hover finds PLAIN_TRACK and
    // not SELECTED_POINT.
    State().SetActiveTracks({}, -1);
    const PixelPoint pixel = PixelOf(track, 2);
    const PixelPoint rest{pixel.first + 2, pixel.second + 1};
    Move(rest);
    clock->Advance(0.5);
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::PLAIN_TRACK);
    EXPECT_EQ(State().GetTracksState().GetHighlightedTrack(), track);
    DrawFrame();
    EXPECT_EQ(mouse->GetHoverMode(), HoverRecord::HOLDING_LABEL) << "the label is held";
    // Each axis is judged alone: (9, -9) is over 12 pixels away and keeps the label, while 10
    // along x further down releases it.
    Move({rest.first + 9, rest.second - 9});
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::PLAIN_TRACK);
    EXPECT_EQ(State().GetTracksState().GetHighlightedTrack(), track);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(host.get(), &leave);
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::NONE);
    EXPECT_EQ(State().GetTracksState().GetHighlightedTrack(), -1);

    Move(rest);
    clock->Advance(0.5);
    DrawFrame();
    DrawFrame();
    Move({rest.first + 10, rest.second});
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::NONE) << "ten pixels let it go";
}

TEST_F(MouseNavigationTest, CursorFollowsToolAndHover)
{
    const struct
    {
        int tool;
        HoverRecord::State hover;
        MouseCursor cursor;
    } rows[] = {
        {MouseToolId::PAN, HoverRecord::NONE, MouseCursor::HAND},
        {MouseToolId::PAN, HoverRecord::SELECTED_POINT, MouseCursor::ARROW},
        {MouseToolId::PAN, HoverRecord::PLAIN_TRACK, MouseCursor::ARROW},
        {MouseToolId::EDIT, HoverRecord::NONE, MouseCursor::EDIT},
        {MouseToolId::EDIT, HoverRecord::SELECTED_POINT, MouseCursor::EDIT_POINT},
        {MouseToolId::EDIT, HoverRecord::SELECTED_SEGMENT, MouseCursor::EDIT_SEGMENT},
        {MouseToolId::EDIT, HoverRecord::PLAIN_TRACK, MouseCursor::EDIT},
        {MouseToolId::SELECT_1, HoverRecord::NONE, MouseCursor::SELECT},
        {MouseToolId::SELECT_2, HoverRecord::SELECTED_POINT, MouseCursor::SELECT},
    };
    for (const auto& row : rows) {
        mouse->SetTool(row.tool);
        // The cursor is chosen on a mouse move from the hover record. No frame is drawn here to
        // fill it, so the record is written directly, and before the move.
        view->GetHover().state = row.hover;
        Move({50, 50});
        EXPECT_EQ(mouse->GetCursorShape(), row.cursor) << row.tool << ", " << row.hover;
    }
    EXPECT_EQ(host->cursor().shape(), Qt::CrossCursor) << "the last row's, on the window";
}

TEST_F(MouseNavigationTest, SelectionToolDragsABoxAndKeepsItOnAPressInside)
{
    mouse->SetTool(MouseToolId::SELECT_1);
    MouseSelTool& tool = mouse->GetSelectionTool();
    EXPECT_EQ(tool.HitTest({150, 150}), MouseSelTool::NO_BOX) << "no box yet";
    // Dragged from the top right to the bottom left, so the corners have to be put in order for
    // the box.
    Press({300, 200});
    Move({100, 400}, Qt::LeftButton);
    Release({100, 400});
    DoubleBox box;
    ASSERT_TRUE(view->GetSelectionBox(box));
    // Pixel rows grow downwards, so the bottom left pixel (100, 400) gives the smaller value of
    // both coordinates. The box lists the low pair first, then the high pair.
    const GeoPoint low = view->PixelToGeo({100, 400});
    const GeoPoint high = view->PixelToGeo({300, 200});
    EXPECT_EQ(box, (DoubleBox{low.first, low.second, high.first, high.second}));
    const struct
    {
        // The edges belong to the box: its corners are INSIDE, and one pixel beyond, at 99 or 401,
        // is OUTSIDE.
        PixelPoint at;
        MouseSelTool::BoxHit hit;
    } rows[] = {{{200, 300}, MouseSelTool::INSIDE},
                {{100, 400}, MouseSelTool::INSIDE},
                {{300, 200}, MouseSelTool::INSIDE},
                {{99, 300}, MouseSelTool::OUTSIDE},
                {{200, 401}, MouseSelTool::OUTSIDE}};
    for (const auto& row : rows)
        EXPECT_EQ(tool.HitTest(row.at), row.hit) << row.at.first << ", " << row.at.second;

    Move({200, 300});
    EXPECT_EQ(mouse->GetCursorShape(), MouseCursor::SIZE_ALL);
    Click({200, 300});
    ASSERT_TRUE(view->GetSelectionBox(box)) << "a press inside keeps the box";
    // The old box goes at the press and not at the release; until the mouse is dragged the new
    // selection has no corners.
    Press({500, 500});
    EXPECT_FALSE(view->GetSelectionBox(box)) << "a press outside starts a new one";
    EXPECT_EQ(view->GetHover().selection->corners, 0);
    Release({500, 500});
}
