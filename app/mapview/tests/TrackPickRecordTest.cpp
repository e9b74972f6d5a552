/*
 * Takes a pick record through a frame: set the flags, place the cursor in the client rectangle,
 * then per track Reset, offer points and segments, and Store the result in the selected or plain
 * list. Offers compete within one track by squared pixel distance to the cursor. The best-of calls
 * then compare the stored tracks, putting selected ones ahead of plain ones however near those
 * are. Setting the cursor again empties the lists, while Reset leaves them alone.
 */
#include <gtest/gtest.h>

#include "app/mapview/tracks/TrackPickRecord.h"

namespace {

const ClientRect CLIENT{0, 0, 200, 100};
const PixelPoint CURSOR{100, 50};

TrackPickRecord Picking(std::uint8_t flags = TrackPickRecord::PICKING | TrackPickRecord::COLLECT)
{
    TrackPickRecord pick;
    pick.SetFlags(flags);
    pick.SetCursor(CURSOR, CLIENT);
    pick.Reset();
    return pick;
}

}  // namespace

TEST(TrackPickRecordTest, PointsWithinReachArePicked)
{
    struct Row
    {
        int dx, dy;
        bool picked;
    };
    // The rows bracket a round reach: (14, 1) at squared distance 197 is picked, (15, 0) at 225 is
    // not, and (-14, -14) at 392 fails although (0, -14) passes.
    const Row rows[] = {{0, 0, true},   {14, 1, true}, {-14, -14, false}, {15, 0, false},
                        {0, -14, true}, {10, 9, true}, {1, 15, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.dx) + "," + std::to_string(row.dy));
        TrackPickRecord pick = Picking();
        pick.OfferPoint({CURSOR.first + row.dx, CURSOR.second + row.dy}, 7);
        EXPECT_EQ(pick.GetTrackPoint().index, row.picked ? 7 : -1);
    }
}

TEST(TrackPickRecordTest, LaterOfEqualPointsWinsAndNearerBeatsFarther)
{
    TrackPickRecord pick = Picking();
    // Both points lie 3 pixels from the cursor, so each has squared distance 9 and the second
    // offer replaces the first; the one at 105, with 25, does not.
    pick.OfferPoint({103, 50}, 1);
    pick.OfferPoint({97, 50}, 2);
    EXPECT_EQ(pick.GetTrackPoint().index, 2);
    pick.OfferPoint({105, 50}, 3);
    EXPECT_EQ(pick.GetTrackPoint().index, 2);
    pick.OfferPoint({101, 50}, 4);
    EXPECT_EQ(pick.GetTrackPoint().index, 4);
    EXPECT_EQ(pick.GetTrackPoint().distanceSq, 1);
}

TEST(TrackPickRecordTest, CursorOutsideTheClientPicksNothing)
{
    TrackPickRecord pick;
    pick.SetFlags(TrackPickRecord::PICKING | TrackPickRecord::COLLECT);
    pick.SetCursor({250, 50}, CLIENT);
    EXPECT_FALSE(pick.IsActive());
    EXPECT_FALSE(pick.CollectsSelected());
    pick.Reset();
    pick.OfferPoint({199, 50}, 1);
    EXPECT_EQ(pick.GetTrackPoint().index, -1);
}

TEST(TrackPickRecordTest, CollectionFollowsTheFlags)
{
    EXPECT_FALSE(Picking(TrackPickRecord::PICKING).CollectsSelected());
    EXPECT_TRUE(Picking(3).CollectsSelected());
    EXPECT_FALSE(Picking(3).CollectsPlain());
    EXPECT_TRUE(Picking(7).CollectsPlain());
}

// A segment passing near the cursor counts; once an end lies in the segment box, the track's
// segments are blocked, since its points are the nearer pick.
TEST(TrackPickRecordTest, SegmentsCrossingTheBoxCountUntilAnEndLiesInside)
{
    TrackPickRecord pick = Picking();
    pick.OfferSegment({80, 60}, {120, 60}, 3, 4);
    EXPECT_EQ(pick.GetTrackSegment().first, 3);
    EXPECT_DOUBLE_EQ(pick.GetTrackSegment().distanceSq, 100.0);
    pick.OfferSegment({80, 52}, {120, 52}, 5, 6);
    EXPECT_EQ(pick.GetTrackSegment().first, 5);
    pick.OfferSegment({80, 40}, {105, 51}, 7, 8);  // ends inside the box
    // This segment runs straight through the cursor, so distance alone would make it win; index 5
    // staying put shows the block.
    pick.OfferSegment({80, 50}, {120, 50}, 9, 10);
    EXPECT_EQ(pick.GetTrackSegment().first, 5);

    TrackPickRecord far = Picking();
    far.OfferSegment({80, 70}, {120, 70}, 1, 2);  // outside the box
    EXPECT_EQ(far.GetTrackSegment().first, -1);
}

TEST(TrackPickRecordTest, SelectedTracksWinOverNearerPlainOnes)
{
    TrackPickRecord pick = Picking(7);
    pick.OfferPoint({101, 50}, 1);
    pick.OfferSegment({80, 51}, {120, 51}, 0, 1);
    pick.Store(10, TrackPickRecord::PLAIN_LIST);
    // Without this Reset, track 20 would inherit the point and segment of track 10, and the
    // segment check below would find a selected track.
    pick.Reset();
    pick.OfferPoint({110, 55}, 4);
    pick.Store(20, TrackPickRecord::SELECTED_LIST);
    pick.Reset();
    pick.OfferPoint({110, 55}, 6);
    pick.Store(30, TrackPickRecord::SELECTED_LIST);

    TrackPickRecord::BestPoint point;
    ASSERT_TRUE(pick.GetBestPoint(point));
    EXPECT_EQ(point.trackId, 30);  // ties: the later track
    EXPECT_EQ(point.list, TrackPickRecord::SELECTED_LIST);
    EXPECT_EQ(point.point.index, 6);

    // No selected track has a segment: the plain one counts only with plain tracks included.
    TrackPickRecord::BestSegment segment;
    ASSERT_TRUE(pick.GetBestSegment(segment));
    EXPECT_EQ(segment.trackId, 10);
    EXPECT_EQ(segment.list, TrackPickRecord::PLAIN_LIST);
    pick.SetFlags(3);
    EXPECT_FALSE(pick.GetBestSegment(segment));
}

TEST(TrackPickRecordTest, PlainPointCountsWhenNoSelectedTrackHasOne)
{
    TrackPickRecord pick = Picking(7);
    // Stored with nothing offered, so the selected track brings no point and must not hide the
    // plain one.
    pick.Store(20, TrackPickRecord::SELECTED_LIST);
    pick.OfferPoint({105, 50}, 2);
    pick.Store(10, TrackPickRecord::PLAIN_LIST);
    TrackPickRecord::BestPoint point;
    ASSERT_TRUE(pick.GetBestPoint(point));
    EXPECT_EQ(point.trackId, 10);
    EXPECT_EQ(point.list, TrackPickRecord::PLAIN_LIST);

    pick.SetCursor({100, 50}, CLIENT);  // a new frame clears the lists
    EXPECT_FALSE(pick.GetBestPoint(point));
}
