/*
 * Checks the state kept beside the track tree: what is hidden, flagged, coloured, active or
 * highlighted, the current point and the anchors of a range. A test opens made files of two
 * folders and four segments, changes the state through TracksStateHolderImpl and reads most of it
 * back through TracksStateI. Nodes put straight into the tree are announced as a tree change,
 * which the state follows. Holder, tree and event bus are shared by the tests, so each starts by
 * closing the files, and colours and rebuild counts are compared with a starting value.
 */
#include <functional>

#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tree/TrackColors.h"
#include "app/document/tree/TracksStateHolderImpl.h"

using namespace DocumentFixtures;

namespace {

// Counts the events of a type at a priority of the program's bus. The count is shared, so the
// handler stays harmless after the test when tests share a process.
boost::shared_ptr<int> CountEvents(int type, int priority)
{
    auto count = boost::make_shared<int>(0);
    GEventManagerImpl::Instance().Subscribe(
        MakeEventTypeSet(type), [count] { ++*count; }, priority);
    return count;
}

// Tells the listeners about nodes a test has put into the tree itself. The record is filled before
// it is published, since the published change is what they receive.
void AnnounceAdded(const std::vector<int>& ids)
{
    const auto record = CreateTreeChange();
    GetTreeChangeRecorder(record)->AddAddedIds(ids);
    GEventManagerImpl::Instance().NotifyData(PublishTreeChange(record));
}

// Gives the first place of a colour in the cycle, or -1 for a colour outside it. The colour test
// needs it because the cycle may start anywhere, depending on the segments opened before.
int CycleIndexOf(std::uint32_t color)
{
    for (int i = 0; i < TrackColors::CYCLE_LENGTH; ++i) {
        if (TrackColors::CycleEntry(i) == color)
            return i;
    }
    return -1;
}

class TracksStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TracksStateHolderImpl::EnsureCreated();
        CloseAll();
    }

    MergedFile Open() { return OpenAndAnnounce(*BuildFile()); }
    std::uint32_t Color(int id) { return state.GetTrackColors().GetTrackColor(id); }

    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    const TracksStateI& view = state.GetTracksState();
};

// A track id and a point number counted within that track, so one and the same point has different
// numbers in its file and in its segment.
typedef std::pair<int, int> Point;

}  // namespace

// Only segments are really hidden; a folder or file shows the sum of those below it. Hiding folder
// A hides segments 0 and 1, so A is hidden, B is shown and the file is mixed.
TEST_F(TracksStateTest, TrackStatesFollowTheHiddenSegments)
{
    const MergedFile f = Open();
    const int A = f.folders[0], B = f.folders[1];
    const std::vector<int>& s = f.segments;
    struct Step
    {
        std::vector<int> ids;
        int mode;
    };
    struct Row
    {
        const char* what;
        std::vector<Step> steps;
        // file, folder A, folder B, segments 0 to 3
        std::vector<int> expected;
    };
    const int H = TracksStateI::HIDDEN, M = TracksStateI::MIXED, S = TracksStateI::SHOWN;
    const int hide = TracksStateHolderImpl::HIDE, toggle = TracksStateHolderImpl::TOGGLE;
    // Toggling looks at the set as a whole: with segment 0 hidden and segment 2 shown it hides
    // both, and only a set hidden throughout is shown again. An unknown mode changes nothing.
    const Row rows[] = {
        {"nothing hidden", {}, {S, S, S, S, S, S, S}},
        {"a folder", {{{A}, hide}}, {M, H, S, H, H, S, S}},
        {"both folders", {{{A, B}, hide}}, {H, H, H, H, H, H, H}},
        {"one segment", {{{s[3]}, hide}}, {M, S, M, S, S, S, H}},
        {"toggling a mixed set hides all",
         {{{s[0]}, hide}, {{s[0], s[2]}, toggle}},
         {M, M, M, H, S, H, S}},
        {"toggling twice shows all",
         {{{s[0]}, hide}, {{s[0], s[2]}, toggle}, {{s[0], s[2]}, toggle}},
         {S, S, S, S, S, S, S}},
        {"toggling a hidden folder", {{{A}, hide}, {{A}, toggle}}, {S, S, S, S, S, S, S}},
        {"a mode that is none", {{{A}, 7}}, {S, S, S, S, S, S, S}},
    };
    const std::vector<int> nodes{f.file, A, B, s[0], s[1], s[2], s[3]};
    for (const Row& row : rows) {
        // Shows the whole file again, so that no row depends on the one before it.
        state.SetTrackHidden(f.file, TracksStateHolderImpl::SHOW, false);
        for (const Step& step : row.steps)
            state.SetTracksHidden(step.ids, step.mode, false);
        std::vector<int> states;
        for (int id : nodes)
            states.push_back(view.GetTrackState(id));
        EXPECT_EQ(states, row.expected) << row.what;
    }

    const auto hiddenEvents = CountEvents(GEvent::HIDDEN_CHANGED, 1);
    state.SetTrackHidden(s[1], TracksStateHolderImpl::HIDE, true);
    EXPECT_EQ(*hiddenEvents, 1);
    const int empty = holder.AddFolder(B, TrackInfo::Folder(), -1);
    AnnounceAdded({empty});
    // A folder without segments is neither hidden nor shown and counts as mixed, while an id that
    // is not in the tree counts as shown.
    EXPECT_EQ(view.GetTrackState(empty), M);
    EXPECT_EQ(view.GetTrackState(s[1]), H);  // kept through the tree change
    EXPECT_EQ(view.GetTrackState(987654), S);
}

TEST_F(TracksStateTest, NewSegmentsTakeTheColourCycleInTurn)
{
    const auto attrEvents = CountEvents(GEvent::ATTRS_CHANGED, 1);
    const MergedFile first = Open();
    // The starting place is read from the first segment; the places after it are then given as
    // start plus the number of segments added since.
    const int start = CycleIndexOf(Color(first.segments[0]));
    ASSERT_GE(start, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Color(first.segments[k]), TrackColors::CycleEntry(start + k)) << k;
    EXPECT_EQ(Color(first.file), TrackColors::NEUTRAL);
    EXPECT_EQ(Color(first.folders[1]), TrackColors::NEUTRAL);
    EXPECT_EQ(*attrEvents, 0);

    MergedFile last;
    for (int file = 1; file < 8; ++file)
        last = Open();  // the same file again: new colours
    // Eight files of four segments take places 0 to 31 after the start, and place 31 has the
    // colour of place 0 again.
    EXPECT_EQ(Color(last.segments[3]), Color(first.segments[0]));  // the 32nd segment

    const TrackData points = *TrackMaker::Data({TrackMaker::Point(12, 48, 5000)});
    const int copy = holder.AddSegment(first.folders[0], TrackInfo::Segment(), points, -1);
    // The colour is cloned before the segment is announced, and handling the announcement must
    // leave it as it is.
    state.CloneParams(first.segments[2], copy);
    AnnounceAdded({copy});
    EXPECT_EQ(Color(copy), Color(first.segments[2]));
    const MergedFile next = Open();
    // The copy used up place 32 although it shows a cloned colour, so the next new segment takes
    // place 33.
    EXPECT_EQ(Color(next.segments[0]), TrackColors::CycleEntry(start + 33));
    EXPECT_EQ(*attrEvents, 0);
    state.GetTrackColors().SetTrackColor(copy, 0x123456);
    // Handing out colours to new segments sent no event; setting one by hand sends one.
    EXPECT_EQ(*attrEvents, 1);
    EXPECT_EQ(Color(copy), 0x123456u);
}

TEST_F(TracksStateTest, CloneParamsCopiesHiddenStateAndFlag)
{
    const MergedFile f = Open();
    state.SetTrackHidden(f.segments[0], TracksStateHolderImpl::HIDE, false);
    state.SetTrackFlag(f.segments[0], true);
    const TrackData points = *TrackMaker::Data({TrackMaker::Point(12, 48, 5000)});
    const int copy = holder.AddSegment(f.folders[1], TrackInfo::Segment(), points, -1);
    AnnounceAdded({copy});
    // Announced without cloning, the new segment starts out shown, even though another segment of
    // the file is hidden.
    EXPECT_EQ(view.GetTrackState(copy), TracksStateI::SHOWN);
    state.CloneParams(f.segments[0], copy);
    EXPECT_EQ(view.GetTrackState(copy), TracksStateI::HIDDEN);
    EXPECT_TRUE(view.IsFlagged(copy));
    state.SetTrackFlag(copy, false);
    EXPECT_FALSE(view.IsFlagged(copy));
    // Cloning replaces the state rather than adding to it: a shown source makes the hidden copy
    // shown.
    state.CloneParams(f.segments[1], copy);
    EXPECT_EQ(view.GetTrackState(copy), TracksStateI::SHOWN);
}

// Segments 0 and 1 hold six points together, so point 7 of the file is point 1 of segment 2. The
// remembered point is kept for the file and converted when one of its segments becomes active.
TEST_F(TracksStateTest, AFileRemembersItsPointWhileAnotherIsActive)
{
    const MergedFile a = Open();
    const MergedFile b = Open();
    const auto activeEvents = CountEvents(GEvent::ACTIVE_CHANGED, 1);
    const auto pointEvents = CountEvents(GEvent::CURRENT_POINT, 1);
    state.SetActiveTrack(a.file);
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, 0));
    state.SetCurrentPoint(a.file, 7);  // the second point of the third segment
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, 7));
    EXPECT_TRUE(view.IsOnCurrentPath(a.segments[2]));
    EXPECT_TRUE(view.IsOnCurrentPath(a.folders[1]));
    EXPECT_TRUE(view.IsOnCurrentPath(a.file));
    EXPECT_FALSE(view.IsOnCurrentPath(a.segments[1]));
    state.SetActiveTrack(b.file);
    EXPECT_EQ(view.GetCurrentPoint(), Point(b.file, 0));
    state.SetActiveTrack(a.file);
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, 7));
    state.SetActiveTrack(a.segments[2]);
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.segments[2], 1));
    state.SetActiveTrack(a.segments[0]);  // the remembered point lies elsewhere
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.segments[0], 0));
    // One event for each of the five SetActiveTrack calls. The current point changed with them,
    // but only the one SetCurrentPoint call counts as a point event.
    EXPECT_EQ(*activeEvents, 5);
    EXPECT_EQ(*pointEvents, 1);

    // A point of a track that is not current goes to its active ancestor.
    state.SetActiveTracks({a.file, b.file}, a.file);
    state.SetCurrentPoint(a.segments[3], 1);
    // Segment 3 starts at point 10 of the file, so its point 1 becomes 11.
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, 11));
    EXPECT_EQ(view.GetActiveCount(), 2);
    EXPECT_EQ(view.GetCurrentTrack(), a.file);
}

TEST_F(TracksStateTest, NoPointAndAPointPastTheEndAreForgotten)
{
    const MergedFile a = Open();
    const MergedFile b = Open();
    state.SetActiveTrack(a.segments[2]);
    state.SetCurrentPoint(a.segments[2], -1);  // as erasing a track's last point does
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.segments[2], -1));
    EXPECT_FALSE(view.IsOnCurrentPath(a.segments[1]));
    EXPECT_FALSE(view.IsOnCurrentPath(a.file));
    state.SetActiveTrack(b.file);
    state.SetActiveTrack(a.file);
    // Having no point is not remembered: coming back to the file starts at its first point.
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, 0));

    state.SetCurrentPoint(a.file, 12);  // the file's last point
    // The file had 13 points, 0 to 12. Without the three of segment 3 it ends at 9, so the
    // remembered 12 is dropped and coming back gives point 0.
    RemoveAndAnnounce({a.segments[3]});
    state.SetActiveTrack(b.file);
    state.SetActiveTrack(a.file);
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, 0));
    state.SetCurrentPoint(a.file, 10);  // past the end now
    // A number past the end that is set directly becomes -1, not the first or last point.
    EXPECT_EQ(view.GetCurrentPoint(), Point(a.file, -1));
}

TEST_F(TracksStateTest, RemovingTheCurrentTrackAndTheLastFile)
{
    const MergedFile f = Open();
    state.SetActiveTrack(f.segments[1]);
    state.SetTrackFlag(f.segments[1], true);
    EXPECT_EQ(view.GetCurrentPoint(), Point(f.segments[1], 0));
    const auto activeEvents = CountEvents(GEvent::ACTIVE_CHANGED, 1);
    RemoveAndAnnounce({f.segments[1]});
    EXPECT_EQ(view.GetCurrentPoint(), Point(-1, -1));
    EXPECT_FALSE(view.IsActive(f.segments[1]));
    EXPECT_FALSE(view.IsFlagged(f.segments[1]));
    // Removing the active segment clears the current track without an event, as the file is still
    // there. Below, one event comes from activating the file and one from removing the last file.
    EXPECT_EQ(*activeEvents, 0);
    state.SetActiveTrack(f.file);
    RemoveAndAnnounce({f.file});
    EXPECT_EQ(*activeEvents, 2);
    EXPECT_EQ(view.GetCurrentPoint(), Point(-1, -1));
    EXPECT_EQ(view.GetCurrentTrack(), -1);
    EXPECT_EQ(view.GetActiveCount(), 0);
}

// AddPointAnchor returns true only when two anchors now form a range. Anchors are kept in the
// numbers of the file, so point 1 of segment 2 comes back as point 7.
TEST_F(TracksStateTest, AnchorsFormARangeWithinOneFile)
{
    const MergedFile a = Open();
    const MergedFile b = Open();
    typedef TracksStateHolderImpl::Anchor Anchor;
    std::vector<Anchor> anchors;
    EXPECT_FALSE(state.AddPointAnchor(a.file, 2));
    EXPECT_TRUE(state.AddPointAnchor(a.segments[2], 1));
    state.GetPointAnchors(anchors);
    EXPECT_EQ(anchors, (std::vector<Anchor>{{a.file, 2}, {a.file, 7}}));
    EXPECT_FALSE(state.AddPointAnchor(a.file, 3));  // a third drops both
    state.GetPointAnchors(anchors);
    EXPECT_EQ(anchors, (std::vector<Anchor>{{a.file, 3}}));
    EXPECT_FALSE(state.AddPointAnchor(b.file, 3));  // another file: only the second stays
    state.GetPointAnchors(anchors);
    EXPECT_EQ(anchors, (std::vector<Anchor>{{b.file, 3}}));
    // The segment has no point 99, so the call fails and the anchor already set stays.
    EXPECT_FALSE(state.AddPointAnchor(b.segments[0], 99));
    state.GetPointAnchors(anchors);
    EXPECT_EQ(anchors, (std::vector<Anchor>{{b.file, 3}}));
}

TEST_F(TracksStateTest, TheSameHighlightedTrackDoesNotRebuild)
{
    const MergedFile f = Open();
    TrackDrawAttrsImpl& attrs = state.GetTrackColors();
    const int before = attrs.GetRebuildCount();
    state.SetHighlightedTrack(f.segments[0]);
    EXPECT_EQ(view.GetHighlightedTrack(), f.segments[0]);
    state.SetHighlightedTrack(f.segments[0]);
    // Two calls with the same track cost one rebuild; taking the highlight away costs one more.
    EXPECT_EQ(attrs.GetRebuildCount(), before + 1);
    state.SetHighlightedTrack(-1);
    EXPECT_EQ(attrs.GetRebuildCount(), before + 2);
    EXPECT_EQ(view.GetHighlightedTrack(), -1);
}
