// Reversing files, folders and segments against the points they held before.
#include "app/document/treecommands/ReverseTracks.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/TreeNodeMover.h"

using namespace TreeOutline;

namespace {

// Reverses the selected nodes with ReverseSelectedTracks and compares the result with a copy of
// the points taken before. The command takes its nodes from the selection in the shared state
// holder, so each test sets that first; Reversed then works out the expected points from the copy.
// Reversing makes some nodes again under new ids, so tests find them afterwards through the
// selection or their place in the tree. The last test calls TreeNodeMover directly and checks
// which moves it refuses.
typedef FileCommandsTest ReverseTracksTest;

TrackTreeHolder& Holder()
{
    return TrackTreeHolder::Instance();
}

TracksStateHolderImpl& State()
{
    return TracksStateHolderImpl::Instance();
}

// Works for a file, a folder or a segment, reading until GetPoint fails; an id without a track
// gives an empty list. The points are copies, so they outlast a change to the track.
std::vector<TrackPoint> PointsOf(int id)
{
    std::vector<TrackPoint> points;
    const auto track = Holder().GetTrack(id);
    TrackPoint p;
    for (int i = 0; track && track->GetPoint(i, p); ++i)
        points.push_back(p);
    return points;
}

// The points reversed, each time mirrored within the span of the timed points.
std::vector<TrackPoint> Reversed(std::vector<TrackPoint> points)
{
    // The span is searched for and not read from the first and last point, since those may have no
    // time. If no point has one, both stay null and are not used.
    Time start, end;
    for (const TrackPoint& p : points) {
        if (p.time.IsNull())
            continue;
        if (start.IsNull() || p.time < start)
            start = p.time;
        if (end.IsNull() || end < p.time)
            end = p.time;
    }
    std::reverse(points.begin(), points.end());
    for (TrackPoint& p : points) {
        // Each time stays with its own point and is mirrored: in a span from 0 to 1200 s, 300
        // becomes 900.
        if (!p.time.IsNull())
            p.time = Time::TimeSeconds(start.GetAbsSeconds() + end.GetAbsSeconds() -
                                       p.time.GetAbsSeconds());
    }
    return points;
}

void ExpectSamePoints(const std::vector<TrackPoint>& got, const std::vector<TrackPoint>& want)
{
    // Leaves only this helper on a mismatch, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].position.x, want[i].position.x) << i;
        EXPECT_EQ(got[i].time.IsNull(), want[i].time.IsNull()) << i;
        // Mirroring goes through seconds held as doubles, so the times get a small tolerance while
        // the longitudes must be equal.
        EXPECT_LT(std::fabs((got[i].time - want[i].time).GetInSeconds()), 1e-3) << i;
        EXPECT_EQ(got[i].IsValid(), want[i].IsValid()) << i;
    }
}

// Every point has its own longitude, so comparing x is enough to show which point is where. The
// data also holds a point without time, a filtered point and pauses of different lengths.
std::vector<Folder> TwoFolders()
{
    return {
        {L"A", {Walk({0, 300, 1200}, 11), Seg{{{1300, 11.01}, {NO_TIME, 11.02}, {1400, 11.03}}}}},
        {L"B", {Walk({5000, 5010}, 12), Seg{{{5020, 12.5, 48, false}, {5030, 12.6}}}}}};
}

TEST_F(ReverseTracksTest, AFileAFolderASegmentAndAFileWithOneSegment)
{
    struct Case
    {
        const char* what;
        int select;  // 0 file, 1 second folder, 2 first segment, 3 file and a segment of it
    } cases[] = {{"file", 0}, {"folder", 1}, {"segment", 2}, {"file and segment", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixtures::CloseAll();
        const auto file = Open(TwoFolders());
        const int node = c.select == 1   ? file.folders[1]
                         : c.select == 2 ? file.segments[0]
                                         : file.file;
        const std::vector<TrackPoint> before = PointsOf(node);
        // In the last case the segment lies inside the selected file. It must not be reversed a
        // second time on its own, or its points would no longer match the reversed file.
        std::vector<int> selected = {node};
        if (c.select == 3)
            selected.push_back(file.segments[1]);
        State().SetActiveTracks(selected, node);
        ReverseSelectedTracks(work);
        std::vector<int> active;
        State().GetTracksState().GetActiveTracks(active);
        ASSERT_EQ(active.size(), selected.size());
        // A file keeps its id; a moved folder's new id is the selection now.
        const int now = c.select == 1 ? active[0] : node;
        if (c.select != 1) {
            EXPECT_EQ(active[0], node);
        }
        ExpectSamePoints(PointsOf(now), Reversed(before));
        EXPECT_EQ(Holder().GetFileAttr(file.file)->modified, TrackFileAttr::CHANGED);
    }
}

TEST_F(ReverseTracksTest, TimesMirrorWithinTheSpan)
{
    const auto file = Open({{L"", {Walk({0, 300, 1200})}}});
    State().SetActiveTracks({file.segments[0]}, file.segments[0]);
    ReverseSelectedTracks(work);
    const std::vector<TrackPoint> points = PointsOf(file.segments[0]);
    EXPECT_EQ(points[0].time, At(0));
    // The pauses of 300 and 900 s change places while the span stays the same.
    EXPECT_EQ(points[1].time, At(900));
    EXPECT_EQ(points[2].time, At(1200));
}

TEST_F(ReverseTracksTest, PointsWithoutTimeKeepNone)
{
    // The time is missing at the start, in the middle and everywhere. In the first list the span
    // runs from 10 to 20 s, so the reversed times are 10, 20 and none.
    for (const std::vector<P>& points :
         {std::vector<P>{{NO_TIME}, {10}, {20}}, std::vector<P>{{0}, {NO_TIME}, {20}},
          std::vector<P>{{NO_TIME}, {NO_TIME}}}) {
        DocumentFixtures::CloseAll();
        const auto file = Open({{L"", {Seg{points}}}});
        const std::vector<TrackPoint> before = PointsOf(file.file);
        State().SetActiveTracks({file.file}, file.file);
        ReverseSelectedTracks(work);
        ExpectSamePoints(PointsOf(file.file), Reversed(before));
        // No new selection is needed: the file keeps its id and is still the selected node.
        ReverseSelectedTracks(work);
        ExpectSamePoints(PointsOf(file.file), before);
    }
}

TEST_F(ReverseTracksTest, TwiceRestoresPointsAndNames)
{
    auto folders = TwoFolders();
    folders[0].segments[1].name = L"Climb";
    const auto file = Open(folders);
    const std::vector<TrackPoint> before = PointsOf(file.file);
    State().SetActiveTracks({file.file}, file.file);
    ReverseSelectedTracks(work);
    ReverseSelectedTracks(work);
    ExpectSamePoints(PointsOf(file.file), before);
    // Looked up again, because segments that moved have new ids; after two reversals the named one
    // must be second again.
    std::vector<int> segments;
    TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(file.file, segments);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(Holder().GetReader()->GetNode(segments[1]).name, L"Climb");
    std::vector<int> folderIds = TrackTreeAlg(Holder().GetReader().get()).GetChildIds(file.file);
    EXPECT_EQ(Holder().GetReader()->GetNode(folderIds[0]).name, L"A");
}

TEST_F(ReverseTracksTest, MovedNodesKeepTheirLookAndTheRecordIsClean)
{
    const auto file = Open(TwoFolders());
    TracksStateHolderImpl& state = State();
    // The marks are set on nodes that will move, the second folder and its last segment, and the
    // colour is noted under the old id for comparing later.
    state.SetTrackFlag(file.folders[1], true);
    state.SetTrackHidden(file.segments[3], TracksStateHolderImpl::HIDE, false);
    const auto colour = state.GetTrackColors().GetTrackColor(file.segments[3]);
    DocumentFixtures::RecordedEvents().Clear();
    state.SetActiveTracks({file.file}, file.file);
    ReverseSelectedTracks(work);
    const auto change = DocumentFixtures::RecordedEvents().lastChange;
    ASSERT_TRUE(change);
    std::vector<int> added, removed, changed;
    change->GetAddedIds(added);
    change->GetRemovedIds(removed);
    change->GetChangedIds(changed);
    // Each node's first child stays; the others are made again.
    for (int old : {file.folders[1], file.segments[1], file.segments[2], file.segments[3]})
        EXPECT_TRUE(std::count(removed.begin(), removed.end(), old)) << old;
    // The first folder and its first segment stay while the others are placed before them. The
    // second folder's first segment is a first child too, but is made again along with its folder.
    for (int kept : {file.folders[0], file.segments[0]})
        EXPECT_TRUE(Holder().GetReader()->GetElem(kept)) << kept;
    for (int id : changed)
        EXPECT_FALSE(std::count(removed.begin(), removed.end(), id)) << id;
    // A node moved twice is recorded by its last id alone.
    for (int id : added) {
        EXPECT_TRUE(Holder().GetReader()->GetElem(id) != nullptr) << id;
        EXPECT_FALSE(std::count(removed.begin(), removed.end(), id)) << id;
    }
    // The second folder is now the first child, its last segment its first.
    const std::vector<int> folders =
        TrackTreeAlg(Holder().GetReader().get()).GetChildIds(file.file);
    EXPECT_EQ(Holder().GetReader()->GetNode(folders[0]).name, L"B");
    EXPECT_TRUE(state.GetTracksState().IsFlagged(folders[0]));
    const int moved = TrackTreeAlg(Holder().GetReader().get()).GetChildIds(folders[0]).front();
    // Hidden state and colour belonged to the old id, so they must have been carried over to the
    // new one.
    EXPECT_EQ(state.GetTracksState().GetTrackState(moved), TracksStateI::HIDDEN);
    EXPECT_EQ(state.GetTrackColors().GetTrackColor(moved), colour);
}

TEST_F(ReverseTracksTest, TheCurrentPointStaysTheSamePoint)
{
    struct Case
    {
        const char* what;
        int select;   // 0 file, 1 first folder, 2 first segment
        int current;  // 0 file, 1 first folder, 2 first segment, 3 the other file
    } cases[] = {{"file in file", 0, 0},
                 {"segment in file", 0, 2},
                 {"folder, point in segment", 1, 2},
                 {"segment in folder", 2, 1},
                 {"file in unrelated file", 0, 3},
                 {"folder, point in file", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixtures::CloseAll();
        const auto file = Open(TwoFolders());
        const auto other = Open({{L"", {Walk({0, 10, 20}, 13)}}});
        const int nodes[] = {file.file, file.folders[0], file.segments[0], other.file};
        const int track = nodes[c.current];
        // Away from the middle, so that a reversal moves the point: index 2 goes to 7 of the
        // file's ten points when the file is reversed, to 3 when only the first folder is, and to
        // 0 when only the first segment is.
        const int index = c.current == 3 ? 1 : 2;
        TrackPoint before;
        Holder().GetTrack(track)->GetPoint(index, before);
        State().SetActiveTracks({nodes[c.select]}, track);
        State().SetCurrentPoint(track, index);
        ReverseSelectedTracks(work);
        // The current point may now be named through another track or index, so the test looks up
        // whatever the state holds and compares positions.
        const auto now = State().GetTracksState().GetCurrentPoint();
        TrackPoint after;
        ASSERT_TRUE(Holder().GetTrack(now.first) &&
                    Holder().GetTrack(now.first)->GetPoint(now.second, after));
        EXPECT_EQ(after.position.x, before.position.x);
        EXPECT_EQ(after.position.y, before.position.y);
    }
}

}  // namespace

namespace {

TEST_F(ReverseTracksTest, MoverRefusals)
{
    const auto file = Open(TwoFolders());
    const auto other = Open({{L"", {Walk({0})}}});
    TrackTreeEventDataImpl record;
    // Works on the open tree itself and writes its changes into record, so a refused move must
    // leave no entry there.
    TreeNodeMover mover(Holder(), record, State());
    const TreeNodeMover::Mode ALONE = TreeNodeMover::SEGMENT_ALONE;
    const TreeNodeMover::Mode WITH_SEGMENTS = TreeNodeMover::FOLDER_WITH_SEGMENTS;
    struct Case
    {
        const char* what;
        int node;
        TreeNodeMover::Mode mode;
        int reference;
    } cases[] = {
        {"a file", file.file, ALONE, other.file},
        {"an unknown node", 9999, ALONE, file.segments[0]},
        {"an unknown reference", file.segments[1], ALONE, 9999},
        {"the root as reference", file.segments[1], ALONE, 0},
        {"a segment before a folder", file.segments[1], ALONE, file.folders[0]},
        {"a folder before a segment", file.folders[1], WITH_SEGMENTS, file.segments[0]},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(mover.MoveNode(c.node, c.mode, c.reference)) << c.what;
        // A node that was not moved stands for itself, even an id that is not in the tree.
        EXPECT_EQ(mover.CurrentId(c.node), c.node) << c.what;
    }
    std::vector<int> added;
    record.GetAddedIds(added);
    EXPECT_TRUE(added.empty());
    // Into another file's folder: allowed, the node takes its new place there.
    ASSERT_TRUE(mover.MoveNode(file.segments[1], ALONE, other.segments[0]));
    // The old id stays the key: after a move CurrentId leads from it to the new node, which lies
    // directly before the reference and so comes first in that folder.
    const int moved = mover.CurrentId(file.segments[1]);
    EXPECT_EQ(TrackTreeAlg(Holder().GetReader().get()).GetChildIds(other.folders[0]).front(),
              moved);
}

}  // namespace
