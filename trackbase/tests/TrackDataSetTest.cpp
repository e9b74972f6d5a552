/*
 * Checks a single track's point list and the set that strings several tracks into one sequence
 * with a running index. The set keeps tracks by id and maps a global index to a track and a point
 * in it; the elevations given by Track show where an index landed. Two themes run through the
 * tests: an index outside the range yields a default point, and the map from index to track is
 * brought up to date by Add, not by changes to a track behind the set's back.
 */
#include <gtest/gtest.h>

#include "trackbase/TrackDataSetImpl.h"

namespace {

// A track of count points whose elevations are first, first + 1, ...: the elevation tells
// which point of which track an index reached.
boost::shared_ptr<TrackData> Track(int count, double first)
{
    boost::shared_ptr<TrackData> data(new TrackData());
    for (int i = 0; i < count; ++i)
        data->points.push_back(TrackPoint(TVector3<double>(0, 0, first + i), Time()));
    return data;
}

std::vector<double> Elevations(const TrackDataI& sequence)
{
    std::vector<double> elevations;
    for (int i = 0; i < sequence.GetPointCount(); ++i)
        elevations.push_back(sequence.GetTrackPoint(i).position.z);
    return elevations;
}

using Z = std::vector<double>;

}  // namespace

TEST(TrackData, PointsAndCopies)
{
    TrackData data;
    EXPECT_EQ(data.GetPointCount(), 0);
    EXPECT_EQ(data.paramsValidity, 0);
    data.points.push_back(TrackPoint(TVector3<double>(1, 2, 3), Time()));
    data.paramsValidity = TrackPointGpsParams::PARAM_ALL;
    TrackData copy(data);
    copy.GetTrackPoint(0).position.z = 9;
    EXPECT_EQ(data.GetTrackPoint(0).position.z, 3);
    // The copy takes over the validity bits too; PARAM_ALL is 1023, ten bits set.
    EXPECT_EQ(copy.paramsValidity, 1023);
    EXPECT_EQ(copy.GetPointCount(), 1);
}

TEST(TrackData, IndexOutOfRangeNeverReachesPastTheEnd)
{
    TrackData data = *Track(2, 10);
    const TrackData& constData = data;
    for (int index : {-1, 2, 1000}) {
        // Comparing addresses shows that const access hands out the one shared default point, not
        // an equal copy.
        EXPECT_EQ(&constData.GetTrackPoint(index), &TrackPoint::Default()) << index;
        // Non-const access can't hand out the shared default, since the caller may write to it. It
        // gives a scratch point that reads as default again on the next access, so the 77 is not
        // seen there.
        TrackPoint& scratch = data.GetTrackPoint(index);
        scratch.position.z = 77;  // goes nowhere
        EXPECT_EQ(data.GetTrackPoint(index).position.z, 0) << index;
    }
    EXPECT_EQ(Elevations(data), (Z{10, 11}));
    EXPECT_EQ(TrackPoint::Default().position.z, 0);
}

TEST(TrackDataSet, GlobalIndexRunsThroughTracksByAscendingId)
{
    TrackDataSetImpl set;
    set.Add(1, Track(3, 10));
    set.Add(4, Track(2, 40));
    EXPECT_EQ(set.GetPointCount(), 5);
    // Track 1 covers the global indexes 0 to 2, so index 3 becomes point 3 - 3 = 0 of track 4.
    EXPECT_EQ(set.GetTrackPoint(2).position.z, 12);  // the last point of track 1
    EXPECT_EQ(set.GetTrackPoint(3).position.z, 40);  // the first point of track 4
    EXPECT_EQ(&set.GetTrackDataI(), static_cast<TrackDataI*>(&set));
}

TEST(TrackDataSet, IndexHoldsForAnyOrderOfAdds)
{
    struct Add
    {
        int id, count;
        double first;
    };
    struct Row
    {
        const char* what;
        std::vector<Add> adds;
        Z expected;
    };
    // Each row lists the adds in call order and the elevations expected by ascending id. Adding an
    // id again replaces its track, and the tracks behind it shift: in "longer replacement" track 1
    // grows from 2 to 3 points, so track 4 starts at index 3 instead of 2. Tracks without points
    // take up no index and must be stepped over.
    const Row rows[] = {
        {"ascending", {{1, 2, 10}, {2, 1, 20}, {5, 2, 50}}, {10, 11, 20, 50, 51}},
        {"descending", {{5, 2, 50}, {2, 1, 20}, {1, 2, 10}}, {10, 11, 20, 50, 51}},
        {"in between", {{1, 2, 10}, {5, 2, 50}, {2, 1, 20}}, {10, 11, 20, 50, 51}},
        {"longer replacement", {{1, 2, 10}, {4, 2, 40}, {1, 3, 100}}, {100, 101, 102, 40, 41}},
        {"shorter replacement", {{1, 3, 10}, {4, 2, 40}, {1, 1, 100}}, {100, 40, 41}},
        {"last replaced", {{1, 1, 10}, {4, 2, 40}, {4, 1, 70}}, {10, 70}},
        {"emptied", {{1, 2, 10}, {4, 2, 40}, {1, 0, 0}}, {40, 41}},
        {"empty tracks between",
         {{1, 0, 0}, {2, 2, 20}, {3, 0, 0}, {4, 1, 40}, {5, 0, 0}},
         {20, 21, 40}},
        {"negative and zero ids", {{3, 1, 30}, {-2, 1, -20}, {0, 1, 0}}, {-20, 0, 30}},
    };
    for (const Row& row : rows) {
        TrackDataSetImpl set;
        for (const Add& add : row.adds)
            set.Add(add.id, Track(add.count, add.first));
        EXPECT_EQ(Elevations(set), row.expected) << row.what;
        const TrackDataSetImpl& constSet = set;
        // The point count itself is the first index past the end, where an off-by-one in the
        // search would show.
        EXPECT_EQ(&constSet.GetTrackPoint(set.GetPointCount()), &TrackPoint::Default()) << row.what;
    }
}

TEST(TrackDataSet, EmptyPointerIsIgnored)
{
    TrackDataSetImpl set;
    set.Add(1, Track(2, 10));
    set.Add(2, boost::shared_ptr<TrackData>());
    // An empty pointer for an id in use doesn't remove or replace the track that is there.
    set.Add(1, boost::shared_ptr<TrackData>());
    EXPECT_EQ(set.GetAll().size(), 1u);
    EXPECT_FALSE(set.Get(2));
    EXPECT_EQ(Elevations(set), (Z{10, 11}));
}

TEST(TrackDataSet, OutOfRangeIndexGivesADefaultPoint)
{
    TrackDataSetImpl set;
    EXPECT_EQ(set.GetPointCount(), 0);
    EXPECT_EQ(set.GetTrackPoint(0).position.z, 0);
    set.Add(1, Track(2, 10));
    // Writes through an index out of range must not end up in the first or last track.
    set.GetTrackPoint(-1).position.z = 5;
    set.GetTrackPoint(2).position.z = 5;
    EXPECT_EQ(Elevations(set), (Z{10, 11}));
    const TrackDataSetImpl& constSet = set;
    EXPECT_EQ(&constSet.GetTrackPoint(-1), &TrackPoint::Default());
}

TEST(TrackDataSet, TrackShrunkAfterAddingIsNotReadPastItsEnd)
{
    TrackDataSetImpl set;
    boost::shared_ptr<TrackData> shrinking = Track(3, 10);
    set.Add(1, shrinking);
    set.Add(2, Track(1, 20));
    // The set shares this track, so it shrinks inside the set as well, while the index still
    // counts three points for it.
    shrinking->points.resize(1);
    // Index 2 still leads to point 2 of track 1, which now has one point. The track's own range
    // check turns that into a default point.
    EXPECT_EQ(set.GetTrackPoint(2).position.z, 0);  // stale index, default point
    set.Add(1, shrinking);                          // adding again refreshes the index
    // With track 1 counted as one point, track 2 moves from index 3 to index 1.
    EXPECT_EQ(Elevations(set), (Z{10, 20}));
}

TEST(TrackDataSet, GetAndGetAll)
{
    TrackDataSetImpl set;
    boost::shared_ptr<TrackData> track = Track(1, 10);
    set.Add(7, track);
    set.Add(3, Track(1, 30));
    EXPECT_EQ(set.Get(7), track);
    // A lookup of an unknown id returns an empty pointer; it must not create an entry as
    // operator[] of a map would.
    EXPECT_FALSE(set.Get(5));
    EXPECT_EQ(set.GetAll().size(), 2u);  // the miss added nothing
    EXPECT_EQ(set.GetAll().begin()->first, 3);
}

TEST(TrackDataSet, CopiesShareTheirTracks)
{
    TrackDataSetImpl set;
    set.Add(1, Track(2, 10));
    TrackDataSetImpl copy(set);
    // Copying a set copies the pointers, not the points, so a write through the copy shows in the
    // original.
    copy.GetTrackPoint(1).position.z = 99;
    EXPECT_EQ(set.GetTrackPoint(1).position.z, 99);
    TrackDataSetImpl assigned;
    assigned = set;
    set.Add(2, Track(1, 20));  // the set's own index moves on, the copies keep theirs
    EXPECT_EQ(set.GetPointCount(), 3);
    EXPECT_EQ(assigned.GetPointCount(), 2);
    EXPECT_EQ(Elevations(assigned), (Z{10, 99}));
}
