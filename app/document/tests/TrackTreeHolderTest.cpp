/*
 * Checks how merged track files live in a TrackTreeHolder: their ids, point data, removal, and the
 * translation of point indexes between file, folder and segment. A test fills a source tree and
 * data set, merges them with Merge and works from the returned MergedFile, which lists the new ids
 * by kind. Segments hold the points; file and folder indexes run over their segments in tree
 * order. Each test has its own holder, so no merged file carries over to the next.
 */
#include <set>

#include "app/document/model/FilterReasons.h"
#include "app/document/model/Track.h"
#include "app/document/tests/DocumentFixtures.h"

using namespace DocumentFixtures;

// The seven ids are one file, two folders and four segments. The merge keeps the source's
// TrackData objects instead of copying them, so a later write to the source's points also shows in
// the tree.
TEST(TrackTreeHolder, MergingTwiceGivesIndependentFilesSharingTheirOwnPoints)
{
    TrackTreeHolder holder;
    const auto first = BuildFile();
    const auto second = BuildFile();
    const MergedFile a = Merge(holder, *first);
    const MergedFile b = Merge(holder, *second);
    ASSERT_EQ(a.all.size(), 7u);
    ASSERT_EQ(b.all.size(), 7u);
    EXPECT_EQ(a.all.front(), a.file);
    std::set<int> ids(a.all.begin(), a.all.end());
    ids.insert(b.all.begin(), b.all.end());
    EXPECT_EQ(ids.size(), 14u);
    for (size_t k = 0; k < 4; ++k) {
        // Addresses are compared, not contents: both sources come from the same builder call, so
        // equal values would not tell which one a segment took its points from.
        EXPECT_EQ(&holder.GetTrack(a.segments[k])->GetTrackData(),
                  first->data->Get(first->segments[k]).get());
        EXPECT_EQ(&holder.GetTrack(b.segments[k])->GetTrackData(),
                  second->data->Get(second->segments[k]).get());
        EXPECT_EQ(holder.GetTrack(b.segments[k])->GetRootId(), b.file);
    }
    EXPECT_EQ(holder.GetTrack(b.folders[1])->GetRootId(), b.file);
    EXPECT_NE(holder.GetFileAttr(a.file), holder.GetFileAttr(b.file));
    EXPECT_FALSE(holder.GetFileAttr(a.folders[0]));
    TrackInfo::WholeFile info;
    ASSERT_TRUE(holder.GetReader()->GetFile(b.file, info));
    EXPECT_EQ(info.name, L"Ride");
}

// The time check runs inside the merge, so the bad times must be in the source before Merge is
// called. It marks points with a filter reason and leaves them in place, so indexes 2 and 4 still
// name the same points afterwards.
TEST(TrackTreeHolder, MergingChecksTimesAndCalculates)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    std::vector<TrackPoint>& points = source->data->Get(source->segments[0])->points;
    points[2].time = Time();          // no time
    points[4].time = points[1].time;  // back in time
    const MergedFile merged = Merge(holder, *source);
    const boost::shared_ptr<TrackI> segment = holder.GetTrack(merged.segments[0]);
    TrackPoint point;
    ASSERT_TRUE(segment->GetPoint(2, point));
    EXPECT_EQ(point.GetFilterReason(), FilterReason::NO_TIME);
    ASSERT_TRUE(segment->GetPoint(4, point));
    EXPECT_EQ(point.GetFilterReason(), FilterReason::WRONG_TIME);
    EXPECT_GT(holder.GetTrack(merged.file)->GetCalcData().GetLength(), 0);
    // The values are those of a track made and updated on its own over the checked points.
    Track alone(boost::make_shared<TrackData>(segment->GetTrackData()), 1, 1);
    // The copied points already carry their filter reasons, so this calculation starts from the
    // same input as the merged segment's. That is why the results below are compared exactly,
    // without a tolerance.
    alone.Update(true);
    EXPECT_EQ(segment->GetCalcData().GetLength(), alone.GetCalcData().GetLength());
    for (int i = 0; i < alone.GetPointCount(); ++i) {
        TrackPointEx kept, expected;
        ASSERT_TRUE(segment->GetPointEx(i, kept));
        ASSERT_TRUE(alone.GetPointEx(i, expected));
        EXPECT_EQ(kept.speed, expected.speed) << i;
        EXPECT_EQ(kept.distanceFromStart, expected.distanceFromStart) << i;
    }
}

// Place in the tree decides, not data: the stray segment under root 0 is dropped although it has
// points, while the segment in the file is kept without any and gets a track of 0 points. So two
// ids come out, the file and its segment.
TEST(TrackTreeHolder, MergingSkipsMissingPointsAndNodesOutsideAFile)
{
    TrackTreeHolder holder;
    SourceFile source;
    const boost::shared_ptr<TrackTreeCreatorI> creator = source.tree.GetCreator();
    const int stray = creator->AddSegment(TrackInfo::Segment(), 0, -1);  // under the root
    const int file = creator->AddFile(TrackInfo::WholeFile());
    const int segment = creator->AddSegment(TrackInfo::Segment(), file, -1);
    source.data->Add(stray, TrackMaker::Data({TrackMaker::Point(1, 1, 10)}));
    // The segment has no points in the data set at all.
    const MergedFile merged = Merge(holder, source);
    ASSERT_EQ(merged.all.size(), 2u);
    ASSERT_EQ(merged.segments.size(), 1u);
    EXPECT_EQ(holder.GetTrack(merged.segments[0])->GetPointCount(), 0);
    EXPECT_EQ(holder.GetTrack(merged.file)->GetPointCount(), 0);
    EXPECT_NE(segment, 0);
}

// The request is out of order and overlaps: the second folder is named along with its segments,
// 12345 does not exist and 0 is the root. The result is in tree order, parent before children,
// without repeats and without those two.
TEST(TrackTreeHolder, RemovingListsEachIdOnceAndDropsTheFileAttribute)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile a = Merge(holder, *source);
    const MergedFile b = Merge(holder, *source);
    // The 99 is missing from the expected result, which shows that the list is replaced and not
    // appended to.
    std::vector<int> removed{99};
    holder.RemoveNodes({a.segments[3], a.folders[1], a.segments[2], 12345, 0, b.file}, removed);
    std::vector<int> expected{a.folders[1], a.segments[2], a.segments[3]};
    expected.insert(expected.end(), b.all.begin(), b.all.end());
    EXPECT_EQ(removed, expected);
    EXPECT_FALSE(holder.GetFileAttr(b.file));
    EXPECT_FALSE(holder.GetTrack(b.segments[0]));
    EXPECT_TRUE(holder.GetFileAttr(a.file));
    // What remains is the 5 + 1 points of the first two segments, so removal also refreshes the
    // file's count.
    EXPECT_EQ(holder.GetTrack(a.file)->GetPointCount(), 6);
    EXPECT_EQ(holder.GetReader()->GetCount(TrackTreeElemI::FILE), 1);
}

// The set is keyed by the holder's segment ids and has no entry for the folder itself. Its points
// are new objects, so changing them leaves the tree as it is.
TEST(TrackTreeHolder, CopyDataSetCopiesThePointsOfEverySegmentBelow)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile merged = Merge(holder, *source);
    const boost::shared_ptr<TrackDataSetImpl> copy = holder.CopyDataSet(merged.folders[1]);
    EXPECT_EQ(copy->GetAll().size(), 2u);
    const boost::shared_ptr<TrackData> points = copy->Get(merged.segments[2]);
    ASSERT_TRUE(points);
    EXPECT_NE(points.get(), &holder.GetTrack(merged.segments[2])->GetTrackData());
    EXPECT_EQ(points->GetPointCount(), 4);
    EXPECT_EQ(holder.CopyDataSet(merged.segments[1])->GetAll().size(), 1u);
}

// The entries are the tree's own TrackData objects, so a change to one shows on both sides. The
// set is const, yet Get still hands out points that can be written.
TEST(TrackTreeHolder, ShareDataSetHoldsThePointsOfEverySegmentBelowWithoutCopying)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile merged = Merge(holder, *source);
    const boost::shared_ptr<const TrackDataSetImpl> shared = holder.ShareDataSet(merged.folders[1]);
    EXPECT_EQ(shared->GetAll().size(), 2u);
    const boost::shared_ptr<TrackData> points = shared->Get(merged.segments[2]);
    ASSERT_TRUE(points);
    EXPECT_EQ(points.get(), &holder.GetTrack(merged.segments[2])->GetTrackData());
    EXPECT_EQ(points->GetPointCount(), 4);
}

// An address is a node id and a point index within that node. ConvertPointIndex takes the target
// node first, then the source node and index, and gives (-1, -1) when the target does not hold the
// point.
TEST(TrackTreeHolder, PointAddressesRoundTripWithinAFileOnly)
{
    TrackTreeHolder holder;
    const auto source = BuildFile();
    const MergedFile a = Merge(holder, *source);
    const MergedFile b = Merge(holder, *source);
    const int count = holder.GetTrack(a.file)->GetPointCount();
    for (int g = 0; g < count; ++g) {
        const TrackTreeHolder::PointAddress leaf = holder.ResolveToLeaf(a.file, g);
        ASSERT_GT(leaf.first, 0) << g;
        EXPECT_EQ(holder.ConvertPointIndex(a.file, leaf.first, leaf.second),
                  TrackTreeHolder::PointAddress(a.file, g));
        EXPECT_EQ(holder.ResolveToFile(leaf.first, leaf.second),
                  TrackTreeHolder::PointAddress(a.file, g));
        const TrackTreeHolder::PointAddress parent = holder.ResolveToParent(a.file, g);
        EXPECT_EQ(holder.ConvertPointIndex(leaf.first, parent.first, parent.second), leaf);
        EXPECT_EQ(holder.ConvertPointIndex(parent.first, leaf.first, leaf.second), parent);
    }
    // The third segment's first point, seen from the second folder.
    EXPECT_EQ(holder.ConvertPointIndex(a.folders[1], a.file, 6),
              TrackTreeHolder::PointAddress(a.folders[1], 0));
    const TrackTreeHolder::PointAddress none(-1, -1);
    // The cases in turn: another file (twice), a sibling segment, a folder that does not hold the
    // segment, index 5 in a five-point segment, and an unknown id.
    EXPECT_EQ(holder.ConvertPointIndex(b.file, a.segments[0], 0), none);
    EXPECT_EQ(holder.ConvertPointIndex(b.segments[0], a.file, 0), none);
    EXPECT_EQ(holder.ConvertPointIndex(a.segments[1], a.segments[0], 0), none);
    EXPECT_EQ(holder.ConvertPointIndex(a.segments[0], a.folders[1], 0), none);
    EXPECT_EQ(holder.ConvertPointIndex(a.file, a.segments[0], 5), none);
    EXPECT_EQ(holder.ConvertPointIndex(a.file, 777, 0), none);
    EXPECT_EQ(holder.ResolveToLeaf(a.file, count), none);
    EXPECT_EQ(holder.ResolveToFile(777, 0), none);
}

// A place describes the point within its own segment, even when asked through a file or folder:
// file index 4 is LAST_POINT although 8 points follow it.
TEST(TrackTreeHolder, LeafPointPlaces)
{
    TrackTreeHolder holder;
    // Segment 2: filtered, valid, valid, filtered; segment 1 has one point.
    const auto source = BuildFile({5, 1, 4, 3});
    // Set before the merge, so that the merged segment's valid points already end at index 2.
    source->data->Get(source->segments[2])->points[3].SetFilterReason(12);
    const MergedFile merged = Merge(holder, *source);
    struct Case
    {
        int track;
        int index;
        int place;
    };
    const int file = merged.file;
    const int third = merged.segments[2];
    // Index 13 is one past the last of 5 + 1 + 4 + 3 points. Index 5 is both first and last in its
    // segment, and last wins. In the second folder, index 6 is local index 6 - 4 = 2 of the
    // three-point segment.
    const Case cases[] = {
        {file, -1, TrackTreeHolder::NO_POINT},
        {file, 13, TrackTreeHolder::NO_POINT},
        {file, 0, TrackTreeHolder::FIRST_POINT},
        {file, 2, TrackTreeHolder::INSIDE},
        {file, 4, TrackTreeHolder::LAST_POINT},
        {file, 5, TrackTreeHolder::LAST_POINT},    // the one-point segment
        {third, 0, TrackTreeHolder::FIRST_POINT},  // filtered, but the segment's first
        {third, 1, TrackTreeHolder::FIRST_POINT},  // the first valid
        {third, 2, TrackTreeHolder::LAST_POINT},   // the last valid
        {third, 3, TrackTreeHolder::LAST_POINT},   // filtered, the segment's last
        {merged.folders[1], 6, TrackTreeHolder::LAST_POINT},
        {merged.folders[1], 0, TrackTreeHolder::FIRST_POINT},
        {555, 0, TrackTreeHolder::NO_POINT},
    };
    for (const Case& c : cases) {
        TrackPointEx point;
        EXPECT_EQ(holder.GetLeafPoint(c.track, c.index, point), c.place)
            << c.track << " " << c.index;
    }
    TrackPointEx point;
    // The table checks places only, so the point that is filled in is compared here with the
    // segment's own.
    holder.GetLeafPoint(third, 1, point);
    TrackPoint expected;
    holder.GetTrack(third)->GetPoint(1, expected);
    EXPECT_EQ(point.time, expected.time);
}
