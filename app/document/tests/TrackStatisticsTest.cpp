/*
 * Builds small trees of file, folders and segments and checks the statistics taken from them:
 * counts, times, length, box and the complete flag. The tree tests fill a source with
 * BuildFolders, merge it into a fresh holder and then ask by the ids that Merge returns, for one
 * node or for a list. The merge has to come first, since the statistics read the holder and not
 * the source. The last two tests need no tree: one passes an empty list, the other fills boxes by
 * hand to check the diagonal.
 */
#include "app/document/tree/TrackStatistics.h"

#include <cmath>

#include "app/document/tests/DocumentFixtures.h"

using namespace DocumentFixtures;
using TrackMaker::Point;

namespace {

// One file with a folder per entry of folders, each holding the given segments.
boost::shared_ptr<SourceFile> BuildFolders(
    const std::vector<std::vector<std::vector<TrackPoint>>>& folders)
{
    auto source = boost::make_shared<SourceFile>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = source->tree.GetCreator();
    source->file = creator->AddFile(TrackInfo::WholeFile());
    for (const auto& segments : folders) {
        const int folder = creator->AddFolder(TrackInfo::Folder(), source->file, -1);
        // Ids are kept in creation order, and the segment ids run on across folders: with two
        // segments in the first folder and one in the second, source->segments[2] belongs to the
        // second folder.
        source->folders.push_back(folder);
        for (const auto& points : segments) {
            const int segment = creator->AddSegment(TrackInfo::Segment(), folder, -1);
            source->segments.push_back(segment);
            source->data->Add(segment, TrackMaker::Data(points));
        }
    }
    return source;
}

// Three valid points going north, 1000 s in all.
std::vector<TrackPoint> TimedWalk()
{
    return {Point(10, 50, 100), Point(10, 50.001, 600), Point(10, 50.002, 1100)};
}

// Gives n points at 50° north, each 0.001° east of the one before. The time argument 0 makes a
// point without a time; n = 0 gives an empty list.
std::vector<TrackPoint> Untimed(int n)
{
    std::vector<TrackPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back(Point(10 + i * 1e-3, 50, 0));
    return points;
}

}  // namespace

TEST(TrackStatistics, TimedSegmentGivesItsSpanLengthAndBox)
{
    TrackTreeHolder holder;
    const auto source = BuildFolders({{TimedWalk()}});
    const MergedFile merged = Merge(holder, *source);
    const int segment = merged.segments[0];
    // A list of one node has to give the same figures as the node asked for by itself.
    for (const auto& statistics : {TrackStatistics::CreateForTrack(segment, holder),
                                   TrackStatistics::CreateForTracks({segment}, holder)}) {
        EXPECT_EQ(statistics->pointCount, 3);
        EXPECT_EQ(statistics->validPointCount, 3);
        EXPECT_EQ(statistics->startTime, TrackMaker::At(100));
        EXPECT_EQ(statistics->endTime, TrackMaker::At(1100));
        // 0.002° of latitude at about 111111 m a degree is 222.2 m.
        EXPECT_NEAR(statistics->length, 222, 1);
        EXPECT_DOUBLE_EQ(statistics->validBox.min.y, 50);
        EXPECT_DOUBLE_EQ(statistics->validBox.max.y, 50.002);
        EXPECT_TRUE(statistics->complete);
    }
    // The type numbers do not follow the depth in the tree: folder 0, file 1, segment 2.
    EXPECT_EQ(TrackStatistics::CreateForTrack(segment, holder)->nodeType, 2);
    EXPECT_EQ(TrackStatistics::CreateForTrack(merged.file, holder)->nodeType, 1);
    EXPECT_EQ(TrackStatistics::CreateForTrack(merged.folders[0], holder)->nodeType, 0);
}

TEST(TrackStatistics, SegmentWithoutValidPointsHasAnEmptyBoxThatMergesAsNothing)
{
    TrackTreeHolder holder;
    // Both points lie far from the walk and earlier than it. If they leaked into the merged
    // figures, the start would move from 100 to 50 and the box would reach 61° north.
    std::vector<TrackPoint> filtered = {Point(20, 60, 50, false), Point(21, 61, 60, false)};
    const auto source = BuildFolders({{TimedWalk(), filtered}});
    const MergedFile merged = Merge(holder, *source);
    const auto empty = TrackStatistics::CreateForTrack(merged.segments[1], holder);
    EXPECT_EQ(empty->pointCount, 2);
    EXPECT_EQ(empty->validPointCount, 0);
    EXPECT_TRUE(empty->validBox.IsEmpty());
    EXPECT_FALSE(empty->complete);
    EXPECT_EQ(TrackStatistics::GetBoxDiagonal(*empty), 0);

    const auto timed = TrackStatistics::CreateForTrack(merged.segments[0], holder);
    const auto both = TrackStatistics::CreateForTracks(merged.segments, holder);
    EXPECT_EQ(both->pointCount, 5);
    EXPECT_EQ(both->validPointCount, 3);
    EXPECT_EQ(both->startTime, timed->startTime);
    EXPECT_EQ(both->endTime, timed->endTime);
    // Exact equality holds because the segment without valid points adds nothing to the sum.
    EXPECT_EQ(both->length, timed->length);
    EXPECT_EQ(both->validBox.min.x, timed->validBox.min.x);
    EXPECT_EQ(both->validBox.max.y, timed->validBox.max.y);
    EXPECT_EQ(TrackStatistics::GetBoxDiagonal(*both), TrackStatistics::GetBoxDiagonal(*timed));
}

TEST(TrackStatistics, FoldersOfUntimedSegmentsSumTheirCountsOnly)
{
    TrackTreeHolder holder;
    const auto source = BuildFolders({{Untimed(4), Untimed(2)}, {Untimed(3)}});
    const MergedFile merged = Merge(holder, *source);
    const auto sum = TrackStatistics::CreateForTracks(merged.folders, holder);
    // A sum over several nodes stands for no single one, so its id is 0.
    EXPECT_EQ(sum->nodeId, 0);
    EXPECT_EQ(sum->pointCount, 9);
    int valid = 0;
    // The valid count is compared with the sum over the single segments, so the folders must
    // neither lose nor repeat a segment.
    for (int segment : merged.segments)
        valid += TrackStatistics::CreateForTrack(segment, holder)->validPointCount;
    EXPECT_EQ(sum->validPointCount, valid);
    EXPECT_TRUE(sum->startTime.IsNull());
    EXPECT_TRUE(sum->endTime.IsNull());
    EXPECT_EQ(sum->length, 0);
    EXPECT_TRUE(sum->validBox.IsEmpty());
    EXPECT_TRUE(sum->complete);
}

TEST(TrackStatistics, FilePassedWithItsOwnSegmentCountsItOnce)
{
    TrackTreeHolder holder;
    const auto source = BuildFolders({{TimedWalk(), TimedWalk()}});
    const MergedFile merged = Merge(holder, *source);
    const auto file = TrackStatistics::CreateForTrack(merged.file, holder);
    // The segment already lies under the file. Counted again it would give 6 + 3 = 9 points
    // instead of 6.
    const auto sum = TrackStatistics::CreateForTracks({merged.file, merged.segments[1]}, holder);
    EXPECT_EQ(sum->pointCount, 6);
    EXPECT_EQ(sum->pointCount, file->pointCount);
    EXPECT_EQ(sum->validPointCount, 6);
    // Twice one walk, with no leg between the segments: going from 50.002 back to 50 would add
    // another 222 m.
    EXPECT_NEAR(sum->length,
                2 * TrackStatistics::CreateForTrack(merged.segments[0], holder)->length, 1e-6);
}

TEST(TrackStatistics, EmptyListLeavesTheFlagClear)
{
    TrackTreeHolder holder;
    const auto none = TrackStatistics::CreateForTracks({}, holder);
    EXPECT_FALSE(none->complete);
    EXPECT_EQ(none->pointCount, 0);
    EXPECT_TRUE(none->validBox.IsEmpty());
    EXPECT_EQ(TrackStatistics::GetBoxDiagonal(*none), 0);
}

TEST(TrackStatistics, BoxDiagonalScalesOnlyTheLongitudeExtent)
{
    const struct
    {
        double minLon, minLat, maxLon, maxLat, metres;
    } cases[] = {
        {10, 59, 10, 60, 111111},             // north-south at 60°: the latitude extent whole
        {10, 60, 12, 60, 2 * 0.5 * 111111},   // east-west at 60°: half the longitude extent
        {0, -4, 3, 0, 5 * 111111},            // northern edge on the equator: Pythagoras
        {-1, -60, 1, -60, 2 * 0.5 * 111111},  // the south as the north
    };
    for (const auto& c : cases) {
        TrackStatistics statistics;
        statistics.validBox.Add(TVector3<double>(c.minLon, c.minLat, 0));
        statistics.validBox.Add(TVector3<double>(c.maxLon, c.maxLat, 0));
        // The longitude extent shrinks by the cosine of the box's northern latitude. In the third
        // case that is cos 0° = 1, so 3 and 4 degrees give 5; the cosine of the southern edge at
        // -4° would make the result almost 500 m shorter, far outside the tolerance.
        EXPECT_NEAR(TrackStatistics::GetBoxDiagonal(statistics), c.metres, 1e-6)
            << c.minLon << " " << c.minLat << " " << c.maxLon << " " << c.maxLat;
    }
}
