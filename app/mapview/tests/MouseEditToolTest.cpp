// Editing points with the mouse: moving, inserting (with the pure insertion rules), the point
// menu and a range of points by two Ctrl+clicks.
#include <QAction>
#include <QMenu>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackFileAttr.h"
#include "app/mapview/mouse/PointInsertion.h"
#include "app/mapview/mouse/PointMenu.h"
#include "app/mapview/tests/MouseTestHost.h"
#include "app/mapview/trackview/MapViewResources.h"
#include "baseui/WidgetIds.h"
#include "trackbase/TrackData.h"

namespace {

// Events 8 and 9 of the program's bus with their payloads, from the start of the process.
std::vector<std::pair<int, std::pair<int, int>>>& PointEvents()
{
    static std::vector<std::pair<int, std::pair<int, int>>> events;
    // A static local is initialised once, on the first call, so the handler is subscribed a single
    // time; subscribing per test would record each event more than once.
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            {GEvent::POINT_EDITED, GEvent::POINT_INSERTED},
            [] {
                const GEventManagerImpl& bus = GEventManagerImpl::Instance();
                events.push_back({bus.GetEvent().first, bus.GetEventPair()});
            },
            1);
        return true;
    }();
    (void)subscribed;
    return events;
}

class MouseEditToolTest : public MouseDocumentTest
{
protected:
    void SetUp() override
    {
        MouseDocumentTest::SetUp();
        RegisterMapViewResources();
        // The list outlives each test, so events of earlier tests are dropped here. In the first
        // test this call is also what subscribes, before any point is edited.
        PointEvents().clear();
        mouse->SetTool(MouseToolId::EDIT);
    }
    static size_t Children(int id)
    {
        return TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetChildIds(id).size();
    }
    bool FileModified() const
    {
        return TrackTreeHolder::Instance().GetFileAttr(merged.file)->modified !=
               TrackFileAttr::UNCHANGED;
    }
    // EXPECT and not ASSERT, which returns without a value and does not compile here. A missing
    // index fails the test and yields the point as it was left.
    TrackPoint PointAt(int index) const
    {
        TrackPoint point;
        EXPECT_TRUE(TrackTreeHolder::Instance().GetTrack(track)->GetPoint(index, point));
        return point;
    }
    void SetPoint(int index, const TrackPoint& point)
    {
        TrackTreeHolder::Instance().GetTrack(track)->SetPoint(index, point);
        TrackTreeHolder::Instance().RelinkTrackFile(track);
    }
    // Rests the cursor 3 pixels below the middle of the segment from point a to a + 1 and
    // clicks there, with the points far enough apart that neither is picked.
    void ClickSegmentMiddle(int a)
    {
        // At 0.25 m/px the segment is four times as long on screen as at the fixture's 1 m/px. The
        // scale has to be set before the pixels are worked out.
        view->SetScale(0.25);
        const PixelPoint p1 = PixelOf(track, a);
        const PixelPoint p2 = PixelOf(track, a + 1);
        const PixelPoint middle{(p1.first + p2.first) / 2, (p1.second + p2.second) / 2 + 3};
        Move(middle);
        DrawFrame();
        // The frame before this has filled the hover record that the click needs. A failed ASSERT
        // leaves only this helper, so the callers check the point count as well.
        ASSERT_EQ(view->GetHover().state, HoverRecord::SELECTED_SEGMENT);
        EXPECT_EQ(mouse->GetCursorShape(), MouseCursor::EDIT_SEGMENT);
        Click(middle);
    }
};

}  // namespace

TEST_F(MouseEditToolTest, DraggingAPointMovesOnlyItsPositionAndMarksItsFile)
{
    ASSERT_FALSE(FileModified());
    const TrackPoint before = PointAt(2);
    const PixelPoint pixel = PixelOf(track, 2);
    Move({pixel.first + 2, pixel.second + 1});
    DrawFrame();
    ASSERT_EQ(view->GetHover().state, HoverRecord::SELECTED_POINT) << "the edit tool needs no rest";
    TracksStateHolderImpl::Instance().SetCurrentPoint(track, 0);
    Press({pixel.first + 2, pixel.second + 1});
    EXPECT_EQ(Current(), std::make_pair(track, 2));
    EXPECT_EQ(mouse->GetCursorShape(), MouseCursor::EDIT_POINT);
    Move({pixel.first + 12, pixel.second + 6}, Qt::LeftButton);
    // The offset of the grab is kept: pressed 2, 1 beside the point and moved to 12, 6, the point
    // goes to 10, 5 and does not jump under the cursor.
    const GeoPoint target = view->PixelToGeo({pixel.first + 10, pixel.second + 5});
    const TrackPoint after = PointAt(2);
    EXPECT_EQ(after.position.x, target.first);
    EXPECT_EQ(after.position.y, target.second);
    EXPECT_EQ(after.position.z, before.position.z);
    EXPECT_EQ(after.time, before.time);
    EXPECT_TRUE(after.IsValid());
    // The button is still down: the point, the file's state and the event all change during the
    // drag, not at the release.
    EXPECT_TRUE(FileModified());
    ASSERT_FALSE(PointEvents().empty());
    EXPECT_EQ(PointEvents().back(),
              std::make_pair(int(GEvent::POINT_EDITED), std::make_pair(track, 2)));
    DrawFrame();
    EXPECT_EQ(view->GetHover().state, HoverRecord::NONE) << "nothing hovers under a held point";
    Release({pixel.first + 12, pixel.second + 6});
    EXPECT_FALSE(mouse->EditHoldsPoint());
    EXPECT_EQ(PointAt(2).position.x, target.first);
    EXPECT_EQ(TrackTreeHolder::Instance().GetTrack(track)->GetPointCount(), 5);
}

TEST_F(MouseEditToolTest, AClickOnASegmentInsertsTheMeanPointThere)
{
    const TrackPoint p1 = PointAt(1);
    const TrackPoint p2 = PointAt(2);
    ClickSegmentMiddle(1);
    ASSERT_EQ(TrackTreeHolder::Instance().GetTrack(track)->GetPointCount(), 6);
    const TrackPoint inserted = PointAt(2);
    // Within half a pixel of the middle, at 0.25 m/px.
    EXPECT_NEAR(inserted.position.x, (p1.position.x + p2.position.x) / 2, 2e-6);
    // The click was three pixels under the line, 0.75 m at this scale, yet the latitude matches
    // that of the segment's start to 1e-12: the new point is put on the segment, not under the
    // cursor.
    EXPECT_NEAR(inserted.position.y, p1.position.y, 1e-12);
    // Height and time follow the share of the way at which the click fell. That is a whole pixel
    // and may be slightly off the exact middle, hence the wider tolerances.
    EXPECT_NEAR(inserted.position.z, (p1.position.z + p2.position.z) / 2, 0.01);
    EXPECT_NEAR(inserted.time.GetAbsSeconds(),
                (p1.time.GetAbsSeconds() + p2.time.GetAbsSeconds()) / 2, 0.02);
    EXPECT_TRUE(inserted.IsInMode(TrackPointStatus::MODE_INSERTED));
    EXPECT_EQ(PointAt(3).time, p2.time);
    EXPECT_EQ(Current(), std::make_pair(track, 2));
    EXPECT_TRUE(FileModified());
    ASSERT_FALSE(PointEvents().empty());
    EXPECT_EQ(PointEvents().back(),
              std::make_pair(int(GEvent::POINT_INSERTED), std::make_pair(track, 2)));
}

TEST_F(MouseEditToolTest, ANeighbourWithoutTimeGivesAPointWithoutTime)
{
    TrackPoint p1 = PointAt(1);
    // A default Time is null. With one neighbour lacking a time there is no mean to take, so the
    // point is still inserted but has no time itself.
    p1.time = Time();
    SetPoint(1, p1);
    ClickSegmentMiddle(1);
    ASSERT_EQ(TrackTreeHolder::Instance().GetTrack(track)->GetPointCount(), 6);
    EXPECT_TRUE(PointAt(2).time.IsNull());
}

TEST(PointInsertionTest, FractionAndTimeFollowTheNeighbours)
{
    // The points span 0.4 in x and 0.2 in y. An axis gives a share of the way if q lies strictly
    // between the ends there: (10.1, 50.15) has 0.1 / 0.4 = 0.25 and 0.15 / 0.2 = 0.75, whose mean
    // is 0.5. Other axes are left out, and with none left the middle is taken.
    const TrackPoint p1 = TrackMaker::Point(10.0, 50.0, 100, true, 200);
    const TrackPoint p2 = TrackMaker::Point(10.4, 50.2, 140, true, 300);
    const struct
    {
        GeoPoint q;
        double t;
    } rows[] = {
        {{10.1, 50.05}, 0.25},  // both axes agree
        {{10.1, 50.15}, 0.5},   // the mean of 0.25 and 0.75
        {{10.3, 49.0}, 0.75},   // only x lies between
        {{9.0, 50.1}, 0.5},     // only y
        {{9.0, 49.0}, 0.5},     // neither: the middle
        {{10.0, 50.0}, 0.5},    // on an end: not strictly between
    };
    for (const auto& row : rows)
        EXPECT_NEAR(PointInsertion::Fraction(p1, p2, row.q), row.t, 1e-9)
            << row.q.first << ", " << row.q.second;
    // Both points in one place give a span of zero on each axis; the result is the middle and not
    // a division by zero.
    const TrackPoint same = TrackMaker::Point(10.0, 50.0, 100);
    EXPECT_DOUBLE_EQ(PointInsertion::Fraction(p1, same, {10.0, 50.0}), 0.5);

    const TrackPoint quarter = PointInsertion::Interpolate(p1, p2, {10.1, 50.05});
    // At a quarter of the way the height is 200 + 0.25 * 100 = 225 and the time 100 + 0.25 * 40 =
    // 110.
    EXPECT_NEAR(quarter.position.z, 225, 1e-9);
    EXPECT_NEAR(quarter.time.GetAbsSeconds(), TrackMaker::At(110).GetAbsSeconds(), 1e-3);
    EXPECT_TRUE(quarter.IsValid());
    TrackPoint untimed = p2;
    untimed.time = Time();
    EXPECT_TRUE(PointInsertion::Interpolate(p1, untimed, {10.1, 50.05}).time.IsNull());
    EXPECT_TRUE(PointInsertion::Interpolate(untimed, p1, {10.1, 50.05}).time.IsNull());
    TrackPoint flat = p2;
    flat.ClearElevation();
    EXPECT_TRUE(quarter.HasElevation());
    EXPECT_FALSE(PointInsertion::Interpolate(p1, flat, {10.1, 50.05}).HasElevation());
    EXPECT_FALSE(PointInsertion::Interpolate(flat, p1, {10.1, 50.05}).HasElevation());
}

TEST(PointInsertionTest, FilteredPointsBetweenTheEndsKeepTheTimesInOrder)
{
    // Points 0 and 3 are the drawn segment's ends; 1 and 2 are filtered out between them.
    TrackData data;
    data.points = {TrackMaker::Point(0, 0, 10), TrackMaker::Point(0, 0, 20, false),
                   TrackMaker::Point(0, 0, 30, false), TrackMaker::Point(0, 0, 40)};
    // 15 s goes before point 1 at 20 s, and 25 s between points 1 and 2. 30 s equals the time of
    // point 2 and goes after it. 0 also ends up at 3, right before the far end of the segment.
    const struct
    {
        double seconds;
        int index;
    } rows[] = {{15, 1}, {25, 2}, {30, 3}, {35, 3}, {0, 3}};
    for (const auto& row : rows)
        EXPECT_EQ(PointInsertion::InsertionIndex(data, 0, 3, TrackMaker::At(row.seconds)),
                  row.index)
            << row.seconds;
    data.points[1].time = Time();
    EXPECT_EQ(PointInsertion::InsertionIndex(data, 0, 3, TrackMaker::At(15)), 2)
        << "a point without time is no bound";
}

TEST_F(MouseEditToolTest, PointMenuEnablesByThePointsPlaceAndState)
{
    mouse->SetTool(MouseToolId::PAN);
    const int inner = merged.segments[2];
    TrackPoint filtered;
    ASSERT_TRUE(TrackTreeHolder::Instance().GetTrack(inner)->GetPoint(2, filtered));
    filtered.SetFilterReason(10);
    TrackTreeHolder::Instance().GetTrack(inner)->SetPoint(2, filtered);
    // The flags stand for remove, restore, add break and remove break. In each row exactly one of
    // the first pair and one of the second is on: in segment 0 the ends 0 and 4 offer to remove a
    // break, the middle point 2 to add one.
    const struct
    {
        int segment;
        int index;
        PointMenu::States states;
    } rows[] = {
        {0, 0, {true, false, false, true}}, {0, 2, {true, false, true, false}},
        {0, 4, {true, false, false, true}}, {2, 0, {false, true, false, true}},
        {2, 2, {false, true, true, false}}, {3, 2, {false, true, false, true}},
        {1, 0, {false, true, false, true}},
    };
    for (const auto& row : rows) {
        const int segment = merged.segments[row.segment];
        PointMenu::States states;
        ASSERT_TRUE(PointMenu::GetStates(segment, row.index, states));
        const std::string at = std::to_string(row.segment) + ":" + std::to_string(row.index);
        EXPECT_EQ(states.remove, row.states.remove) << at;
        EXPECT_EQ(states.restore, row.states.restore) << at;
        EXPECT_EQ(states.addBreak, row.states.addBreak) << at;
        EXPECT_EQ(states.removeBreak, row.states.removeBreak) << at;
        const std::unique_ptr<QMenu> menu = PointMenu::Build(states);
        const std::pair<unsigned, bool> actions[] = {{PointMenu::REMOVE, states.remove},
                                                     {PointMenu::RESTORE, states.restore},
                                                     {PointMenu::ADD_BREAK, states.addBreak},
                                                     {PointMenu::REMOVE_BREAK, states.removeBreak}};
        // A command that does not apply is still in the menu but disabled, so the item has to be
        // found for each of the four, by its object name.
        for (const auto& action : actions) {
            const QAction* item = menu->findChild<QAction*>(WidgetIds::CommandName(action.first));
            ASSERT_NE(item, nullptr) << action.first;
            EXPECT_EQ(item->isEnabled(), action.second) << at << " " << action.first;
        }
    }
    PointMenu::States states;
    EXPECT_FALSE(PointMenu::GetStates(track, 99, states));
    EXPECT_FALSE(PointMenu::GetStates(9999, 0, states));
}

TEST_F(MouseEditToolTest, EachChosenPointMenuCommandRuns)
{
    mouse->SetTool(MouseToolId::PAN);
    unsigned choice = 0;
    QStringList shown;
    // Stands in for showing the menu, which would wait for a user. It notes the enabled commands
    // and returns choice, captured by reference, so each right click can pick another.
    mouse->SetMenuRunner([&](QMenu& menu, const QPoint&) {
        shown.clear();
        for (const QAction* action : menu.findChildren<QAction*>()) {
            if (action->isEnabled() && !action->objectName().isEmpty())
                shown << action->objectName();
        }
        return choice;
    });
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const auto rightClick = [&](int index, unsigned command) {
        choice = command;
        HoverPoint(index);
        const PixelPoint pixel = PixelOf(track, index);
        Press(pixel, Qt::RightButton);
        Release(pixel, Qt::RightButton);
    };

    rightClick(2, PointMenu::REMOVE);
    EXPECT_EQ(shown, QStringList({WidgetIds::CommandName(PointMenu::REMOVE),
                                  WidgetIds::CommandName(PointMenu::ADD_BREAK)}));
    EXPECT_FALSE(PointAt(2).IsValid());
    rightClick(2, PointMenu::RESTORE);
    EXPECT_TRUE(PointAt(2).IsValid());
    const size_t segments = Children(merged.folders[0]);
    rightClick(2, PointMenu::ADD_BREAK);
    // The break leaves points 0 to 2 here and adds a segment to the folder. Point 2 is now the end
    // of its track, so the same index next offers to remove the break, which brings back the five
    // points.
    EXPECT_EQ(holder.GetTrack(track)->GetPointCount(), 3);
    EXPECT_EQ(Children(merged.folders[0]), segments + 1);
    rightClick(2, PointMenu::REMOVE_BREAK);
    EXPECT_EQ(holder.GetTrack(track)->GetPointCount(), 5);
    EXPECT_EQ(Children(merged.folders[0]), segments);
    rightClick(1, 0);
    EXPECT_TRUE(PointAt(1).IsValid()) << "no choice, no change";

    // Over no point there is no menu.
    view->GetHover().Clear();
    // Emptied because it still holds the commands of the last right click, which would look like a
    // menu shown here.
    shown.clear();
    Press({5, 5}, Qt::RightButton);
    Release({5, 5}, Qt::RightButton);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(MouseEditToolTest, TwoCtrlClicksOnPointsAskForANewFileOfTheRange)
{
    mouse->SetTool(MouseToolId::PAN);
    int asked = 0;
    mouse->SetRangeHandler([&asked] { ++asked; });
    HoverPoint(1);
    // The first Ctrl+click only anchors the range at point 1; the second, on point 3, closes it
    // and makes the one request.
    Click(PixelOf(track, 1), Qt::ControlModifier);
    EXPECT_EQ(asked, 0);
    HoverPoint(3);
    Click(PixelOf(track, 3), Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    HoverPoint(2);
    Click(PixelOf(track, 2));
    EXPECT_EQ(asked, 1) << "a plain click anchors nothing";
    EXPECT_EQ(Current(), std::make_pair(track, 2));
}
