/*
 * Exercises TrackX, a track made of member tracks, which passes a point index on to the member
 * that holds it. The fixture builds Track leaves and TrackX folders under file 1 and links them
 * bottom-up, because a parent takes its count and totals from its members. Changes made through
 * the file reach the leaf's points at once, while the file's count stays as it was until Link runs
 * again. The last test builds a flat file by hand to cover an empty member.
 */
#include <map>

#include <gtest/gtest.h>

#include "TrackMaker.h"
#include "app/document/model/Track.h"
#include "app/document/model/TrackX.h"

namespace {

using TrackMaker::Point;

// n points going north from a latitude, 10 s apart.
boost::shared_ptr<TrackData> North(int n, double lat)
{
    std::vector<TrackPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back(Point(7, lat + i * 0.001, 100 + 10 * i));
    return TrackMaker::Data(points);
}

// The track objects of one file, owned here as the tree holder owns them:
//   file 1: folder 2 (segments 3: 2 points, 4: 3 points), folder 5 (segment 6: 4 points)
class TrackXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddSegment(3, 2, 10);
        AddSegment(4, 3, 20);
        AddSegment(6, 4, 30);
        Link();
    }

    void AddSegment(int id, int n, double lat)
    {
        objects[id] = boost::make_shared<Track>(North(n, lat), id, 1);
    }

    // Relinks bottom-up as the tree holder does after a change.
    void Link()
    {
        // The TrackX objects are made once and reused, so a reference from File() stays valid
        // across a relink. Clearing them first keeps members from being added twice.
        for (int id : {2, 5, 1}) {
            if (!objects[id])
                objects[id] = boost::make_shared<TrackX>(id, 1);
            objects[id]->ClearMembers();
        }
        objects[2]->AddMember(objects[3]);
        objects[2]->AddMember(objects[4]);
        objects[5]->AddMember(objects[6]);
        // Both folders are updated before the file reads them: its 9 points are their 5 + 4.
        objects[2]->Update(true);
        objects[5]->Update(true);
        objects[1]->AddMember(objects[2]);
        objects[1]->AddMember(objects[5]);
        objects[1]->Update(true);
        // Done last, when the counts are final. Start indexes count from the file: 0, 2 and 5 for
        // the three segments.
        objects[1]->SetStartIndex(0);
    }

    TrackI& File() { return *objects[1]; }

    std::map<int, boost::shared_ptr<TrackI>> objects;
};

}  // namespace

// File indexes 0 to 1 lie in segment 3, 2 to 4 in segment 4 and 5 to 8 in segment 6; the rows take
// the ends of these ranges. Index 4, for instance, is 4 - 2 = 2 in segment 4.
TEST_F(TrackXTest, LeavesAndLocalIndexesThroughNestedFolders)
{
    EXPECT_EQ(File().GetPointCount(), 9);
    struct Row
    {
        int global;
        int leaf;
        int local;
    };
    const Row rows[] = {{0, 3, 0}, {1, 3, 1}, {2, 4, 0}, {4, 4, 2}, {5, 6, 0}, {8, 6, 3}};
    for (const Row& row : rows) {
        EXPECT_EQ(File().GetLeafId(row.global), row.leaf) << row.global;
        EXPECT_EQ(File().GetLocalIndex(row.global, row.leaf), row.local) << row.global;
        // Asked for a leaf that does not hold it, the leaf that does answers -1.
        EXPECT_EQ(File().GetLocalIndex(row.global, 99), -1) << row.global;
    }
    // Naming a folder stops the descent there: folder 2 starts at 0, so 3 stays 3, though the same
    // point is 1 in segment 4.
    EXPECT_EQ(File().GetLocalIndex(3, 2), 3);  // the folder itself is asked for
    for (int outside : {-1, 9})
        EXPECT_EQ(File().GetLeafId(outside), -1);
    EXPECT_EQ(objects[4]->GetStartIndex(), 2);
    EXPECT_EQ(objects[5]->GetStartIndex(), 5);
    EXPECT_EQ(objects[6]->GetStartIndex(), 5);
    EXPECT_EQ(objects[5]->GetRootId(), 1);
}

// Distance runs on from member to member, but the gaps between them add nothing: the ten degrees
// between segments are absent from the total of 1 + 2 + 3 = 6 legs.
TEST_F(TrackXTest, PointsAndDistancesCountFromTheFileStart)
{
    TrackPoint point;
    ASSERT_TRUE(File().GetPoint(5, point));
    EXPECT_EQ(point.position.y, 30);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(File().GetPosition(4, x, y, z));
    EXPECT_DOUBLE_EQ(y, 20.002);
    const double leg = 111.1111;  // metres in a thousandth of a degree of latitude
    TrackPointEx pointEx;
    // Index 6 is the second point of segment 6: 1 + 2 legs in the earlier segments, then one of
    // its own.
    ASSERT_TRUE(File().GetPointEx(6, pointEx));
    const double before =
        objects[3]->GetCalcData().GetLength() + objects[4]->GetCalcData().GetLength();
    EXPECT_NEAR(before, 3 * leg, 1e-3);
    EXPECT_NEAR(pointEx.distanceFromStart, before + leg, 1e-3);
    EXPECT_NEAR(pointEx.legLength, leg, 1e-3);  // the member's own value
    EXPECT_NEAR(File().GetCalcData().GetLength(), 6 * leg, 1e-3);
    EXPECT_NEAR(File().GetCalcData().GetParams(6).distanceFromStart, before + leg, 1e-3);
    EXPECT_EQ(File().GetCalcData().GetValidBox().min.y, 10);
    EXPECT_DOUBLE_EQ(File().GetCalcData().GetValidBox().max.y, 30.003);
    EXPECT_EQ(File().GetNav().GetValidByOrdinal(5), 5);
}

// Index 9 equals the count, and InsertPoint refuses it too, so a point cannot be appended through
// the file.
TEST_F(TrackXTest, AnIndexNoMemberHoldsReadsAndChangesNothing)
{
    for (int outside : {-1, 9, 100}) {
        SCOPED_TRACE(outside);
        TrackPoint point;
        TrackPointEx pointEx;
        double x, y, z;
        EXPECT_FALSE(File().GetPoint(outside, point));
        EXPECT_FALSE(File().GetPointEx(outside, pointEx));
        EXPECT_FALSE(File().GetPosition(outside, x, y, z));
        File().DeletePoint(outside);
        File().SetPoint(outside, Point(0, 0, 1));
        File().InsertPoint(outside, Point(0, 0, 1));
        // The shared default point and status are fresh on every call.
        File().GetPointStatus(outside)->SetFilterReason(12);
        EXPECT_TRUE(File().GetPointStatus(outside)->IsValid());
        File().GetTrackDataI().GetTrackPoint(outside).position.x = 42;
        EXPECT_EQ(File().GetTrackDataI().GetTrackPoint(outside).position.x, 0);
        const TrackI& file = File();
        EXPECT_EQ(file.GetTrackDataI().GetTrackPoint(outside).position.x, 0);
    }
    for (int id : {3, 4, 6})
        EXPECT_EQ(objects[id]->GetNav().GetValidCount(), objects[id]->GetPointCount());
    EXPECT_EQ(File().GetPointCount(), 9);
    // The file's own TrackData stays empty, as the points belong to the members; GetTrackDataI is
    // the way to reach them by file index.
    EXPECT_EQ(File().GetTrackData().GetPointCount(), 0);
    EXPECT_EQ(File().DeleteFilteredPoints(), 0);
}

TEST_F(TrackXTest, ChangesReachTheMemberAndTheTotalsWaitForTheRelink)
{
    File().GetPointStatus(3)->SetFilterReason(12);
    EXPECT_FALSE(objects[4]->GetTrackData().points[1].IsValid());
    TrackPoint moved = objects[6]->GetTrackData().points[0];
    moved.position.x = 8;
    File().SetPoint(5, moved);
    EXPECT_EQ(objects[6]->GetTrackData().points[0].position.x, 8);
    // Deleted last, because it moves the later points down by one once the file is relinked.
    File().DeletePoint(0);
    EXPECT_EQ(objects[3]->GetPointCount(), 1);
    EXPECT_EQ(File().GetPointCount(), 9);  // stale until relinked
    Link();
    // 9 - 1: the point filtered above still counts, since filtering marks a point without removing
    // it.
    EXPECT_EQ(File().GetPointCount(), 8);
    EXPECT_EQ(File().GetTrackDataI().GetPointCount(), 8);
    EXPECT_EQ(File().GetTrackDataI().GetTrackPoint(4).position.x, 8);
    EXPECT_EQ(objects[4]->GetStartIndex(), 1);
    EXPECT_EQ(File().GetLeafId(1), 4);
}

// The empty member shares start index 3 with the one after it, so a lookup of index 3 has to pass
// over it and land on member 4 at local index 0.
TEST(TrackX, MembersOfThreeNoneAndFivePoints)
{
    std::vector<boost::shared_ptr<TrackI>> members = {boost::make_shared<Track>(North(3, 0), 2, 1),
                                                      boost::make_shared<Track>(North(0, 0), 3, 1),
                                                      boost::make_shared<Track>(North(5, 1), 4, 1)};
    TrackX file(1, 1);
    for (const auto& member : members)
        file.AddMember(member);
    file.Update(true);
    file.SetStartIndex(0);
    EXPECT_EQ(members[0]->GetStartIndex(), 0);
    EXPECT_EQ(members[1]->GetStartIndex(), 3);
    EXPECT_EQ(members[2]->GetStartIndex(), 3);
    EXPECT_EQ(file.GetLeafId(3), 4);
    EXPECT_EQ(file.GetLocalIndex(3, 4), 0);
    EXPECT_EQ(file.GetPointCount(), 8);
    // Clearing resets count and length by itself, with no Update call.
    file.ClearMembers();
    EXPECT_EQ(file.GetPointCount(), 0);
    EXPECT_EQ(file.GetCalcData().GetLength(), 0);
    EXPECT_EQ(file.GetLeafId(0), -1);
}
