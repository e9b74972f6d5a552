// The Track menu and the tree and point edits the panes call.
#include "app/document/treecommands/TrackMenuUI.h"

#include <deque>

#include <gtest/gtest.h>

#include "app/document/bus/StatusNote.h"
#include "app/document/bus/ViewSettings.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/model/FilterReasons.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "baseui/CmdUI.h"

using namespace TreeOutline;

namespace {

// Stands in for the restructuring dialogs: messages are kept for the test to compare and answered
// with 1, and the question for rebuild settings is turned down.
struct MessageUi : RestructureUiI
{
    std::vector<std::wstring> messages;
    int ShowMessage(const std::wstring& text, unsigned) override
    {
        messages.push_back(text);
        return 1;
    }
    bool AskRebuildSettings() override { return false; }
};

// What the bus raised besides tree changes.
struct PointEvents
{
    std::vector<std::pair<int, std::pair<int, int>>> pairs;  // type, payload
    // Counted apart from the pairs, since for ATTRS_CHANGED the handler does not read a pair from
    // the bus.
    int names = 0;
};

// The first call subscribes the handler and later calls just return the same record, so an event
// is not recorded twice. The subscription is not withdrawn here, so the record has to be static:
// the handler writes to it in later tests as well. Tests clear it by assigning an empty
// PointEvents, which keeps the object in place.
PointEvents& Recorded()
{
    static PointEvents events;
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            {GEvent::POINT_ERASED, GEvent::POINT_EDITED, GEvent::ATTRS_CHANGED},
            [] {
                // The handler gets no arguments and asks the bus for the event being raised and
                // its payload.
                GEventManagerImpl& bus = GEventManagerImpl::Instance();
                if (bus.GetEvent().first == GEvent::ATTRS_CHANGED)
                    ++events.names;
                else
                    events.pairs.push_back({bus.GetEvent().first, bus.GetEventPair()});
            },
            1);
        return true;
    }();
    (void)subscribed;
    return events;
}

// Gives each test its own file commands and Track menu on top of the shared tree and state
// singletons, with scripted dialogs in place of windows. The helpers below read those singletons
// directly, so they show the effect of a command and not what the menu reports.
class TrackCommandsTest : public FileCommandsTest
{
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        // The same object is passed twice because it plays both the file commands' dialogs and the
        // open queue's.
        m_files = std::make_unique<TracksFileUI>(fileUi, fileUi);
        m_menu = std::make_unique<TrackMenuUI>(*m_files, ui);
        // The first test's call also subscribes to the bus, before any command runs; events raised
        // by the base class's set-up are dropped.
        Recorded() = PointEvents();
    }
    void TearDown() override
    {
        // The menu was built on the file commands, so it goes first.
        m_menu.reset();
        m_files.reset();
        // The settings are a singleton; the deletion table changes this one, and a later test
        // would otherwise inherit its last value.
        AppSettings::Instance().View().ShowDeleted().Set(true);
        FileCommandsTest::TearDown();
    }

    static TrackTreeHolder& Holder() { return TrackTreeHolder::Instance(); }
    static TracksStateHolderImpl& State() { return TracksStateHolderImpl::Instance(); }
    static int Modified(int file) { return Holder().GetFileAttr(file)->modified; }
    // Sets the file back to unchanged, so that the next check on it shows the effect of the next
    // edit alone.
    static void Unmark(const DocumentFixtures::MergedFile& file)
    {
        Holder().GetFileAttr(file.file)->modified = TrackFileAttr::UNCHANGED;
    }
    static int Count(int id) { return Holder().GetTrack(id)->GetPointCount(); }
    static std::vector<int> Segments(int file)
    {
        std::vector<int> ids;
        TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(file, ids);
        return ids;
    }
    static TrackTreeAlg Alg() { return TrackTreeAlg(Holder().GetReader().get()); }
    // The track id and the index within that track; the index is negative when there is no current
    // point.
    static std::pair<int, int> Current() { return State().GetTracksState().GetCurrentPoint(); }
    // Whether GetPoint succeeded is not checked, so the index has to lie within the track.
    static TrackPoint PointAt(int track, int index)
    {
        TrackPoint p;
        Holder().GetTrack(track)->GetPoint(index, p);
        return p;
    }

    // Both dialog objects are declared ahead of the commands built on them and so are destroyed
    // after them.
    MessageUi ui;
    ScriptedFileUi fileUi;
    std::unique_ptr<TracksFileUI> m_files;
    std::unique_ptr<TrackMenuUI> m_menu;
};

// Times ten seconds apart: Seconds(3, 5000) gives 5000, 5010 and 5020.
std::vector<double> Seconds(int n, double start = 0)
{
    std::vector<double> s;
    for (int i = 0; i < n; ++i)
        s.push_back(start + 10 * i);
    return s;
}

TEST_F(TrackCommandsTest, EnabledBySelectionCount)
{
    const auto a = Open({{L"", {Walk({0, 10})}}});
    const auto b = Open({{L"", {Walk({0, 10})}}});
    // The position in this list is also the number of selected files, which the check below uses
    // as n.
    const std::vector<std::vector<int>> selections = {{}, {a.file}, {a.file, b.file}};
    for (size_t n = 0; n < selections.size(); ++n) {
        State().SetActiveTracks(selections[n], selections[n].empty() ? -1 : selections[n][0]);
        // Relies on the command ids between these two being consecutive. Merging needs two
        // selected files, the other commands one.
        for (unsigned id = TrackMenuUI::CMD_RESTRUCTURE; id <= TrackMenuUI::CMD_REVERSE; ++id) {
            CmdUI state(id);
            m_menu->OnUpdateCommand(&state);
            EXPECT_EQ(state.IsEnabled(), id == TrackMenuUI::CMD_MERGE ? n > 1 : n >= 1)
                << id << " " << n;
        }
    }
}

TEST_F(TrackCommandsTest, MergeMakesANewNamedFile)
{
    const auto a = Open({{L"", {Walk({0, 10})}}});
    // Has the same times as the first file at a slightly different place. The merged file
    // therefore holds 2 points and not 4.
    const auto b = Open({{L"", {Walk({0, 10}, 11, 48.001)}}});
    State().SetActiveTracks({a.file, b.file}, a.file);
    m_menu->OnCommand(TrackMenuUI::CMD_MERGE);
    std::vector<int> files;
    Holder().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    // The new file is expected last among the ids, after the two it was made from, which stay in
    // the tree.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(Holder().GetReader()->GetNode(files[2]).name, L"GPS_2012-05-01_100000");
    EXPECT_EQ(Modified(files[2]), TrackFileAttr::NEVER_SAVED);
    EXPECT_EQ(Count(files[2]), 2);
    // Merging reads its sources without marking them as changed.
    EXPECT_EQ(Modified(a.file), TrackFileAttr::UNCHANGED);
}

TEST_F(TrackCommandsTest, BreakAtThePointOfASegment)
{
    auto seg = Walk(Seconds(10));
    seg.name = L"Run";
    // The second folder's segment makes the file's count 2 before the break, and its later times
    // keep it apart from the first.
    const auto file = Open({{L"", {seg}}, {L"", {Walk(Seconds(3, 5000))}}});
    const auto other = Open({{L"", {Walk({0, 10})}}});
    const int s = file.segments[0];
    State().SetActiveTracks({s}, s);
    // At a segment's ends there is nothing to break, and the status bar says so.
    const std::pair<int, const wchar_t*> ends[] = {
        {0, L"Nothing to break: the current point is the first of its segment."},
        {9, L"Nothing to break: the current point is the last of its segment."}};
    for (const auto& [index, note] : ends) {
        State().SetCurrentPoint(s, index);
        // The text alone could be left over from an earlier command; the counter shows that this
        // one wrote a note.
        const unsigned notes = StatusNote::GetCount();
        m_menu->OnCommand(TrackMenuUI::CMD_BREAK);
        EXPECT_EQ(Segments(file.file).size(), 2u);
        EXPECT_EQ(StatusNote::GetCount(), notes + 1);
        EXPECT_EQ(StatusNote::GetText(), note);
    }
    // Checked after both refused breaks, as a command that did nothing must not leave the file to
    // be saved.
    EXPECT_EQ(Modified(file.file), TrackFileAttr::UNCHANGED);
    // The current point stays with the first part: a break at index 2 of 10 points leaves 0 to 2
    // in the old segment and moves 7 points to a new one.
    State().SetCurrentPoint(s, 2);
    m_menu->OnCommand(TrackMenuUI::CMD_BREAK);
    const std::vector<int> segments = Segments(file.file);
    ASSERT_EQ(segments.size(), 3u);
    // The first part keeps the segment's id, so the current point's track and index remain right
    // without being moved.
    EXPECT_EQ(segments[0], s);
    EXPECT_EQ(Count(segments[0]), 3);
    EXPECT_EQ(Count(segments[1]), 7);
    // The new part takes over the name of the segment it was cut from.
    EXPECT_EQ(Holder().GetReader()->GetNode(segments[1]).name, L"Run");
    EXPECT_EQ(Modified(file.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(Modified(other.file), TrackFileAttr::UNCHANGED);
    EXPECT_EQ(Current(), std::make_pair(s, 2));

    // A file the program made stays never saved.
    Holder().GetFileAttr(file.file)->modified = TrackFileAttr::NEVER_SAVED;
    // The first part still has 3 points, so index 1 lies inside it and can be broken again, which
    // makes 4 segments.
    State().SetCurrentPoint(s, 1);
    m_menu->OnCommand(TrackMenuUI::CMD_BREAK);
    EXPECT_EQ(Segments(file.file).size(), 4u);
    EXPECT_EQ(Modified(file.file), TrackFileAttr::NEVER_SAVED);
}

TEST_F(TrackCommandsTest, JoinAcrossAFolderAndTheCurrentPointFollows)
{
    struct Case
    {
        const char* what;
        // The kind of node that is selected and that holds the current point; the join has to work
        // from each of them.
        int kind;  // 0 folder, 1 file, 2 segment
    } cases[] = {{"folder", 0}, {"file", 1}, {"segment", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the files of the one before, so the ids and the recorded change
        // belong to this file alone.
        DocumentFixtures::CloseAll();
        const auto file = Open({{L"", {Walk(Seconds(4))}}, {L"", {Walk(Seconds(3, 5000), 12)}}});
        const int track = c.kind == 0   ? file.folders[0]
                          : c.kind == 1 ? file.file
                                        : file.segments[0];
        State().SetActiveTracks({track}, track);
        // Index 3 means the same point in the folder, the file and the segment, because the first
        // segment with its 4 points comes first in each.
        State().SetCurrentPoint(track, 3);  // the last point of the first segment
        const TrackPoint before = PointAt(track, 3);
        m_menu->OnCommand(TrackMenuUI::CMD_JOIN);
        const std::vector<int> segments = Segments(file.file);
        ASSERT_EQ(segments.size(), 1u);
        // The 4 points of the first segment and the 3 of the second.
        EXPECT_EQ(Count(segments[0]), 7);
        const auto now = Current();
        // Compared by place and not by index, as only the point has to stay the same; the second
        // segment's points lie elsewhere.
        EXPECT_EQ(PointAt(now.first, now.second).position.x, before.position.x);
        // The current point goes on being addressed through the kind of node that was selected.
        const int expected = c.kind == 0 ? file.folders[0] : c.kind == 1 ? file.file : segments[0];
        EXPECT_EQ(now.first, expected);
        // The folder the join emptied goes with its segment, so no empty track is saved.
        EXPECT_EQ(Alg().GetChildIds(file.file), std::vector<int>{file.folders[0]});
        std::vector<int> removed;
        DocumentFixtures::RecordedEvents().lastChange->GetRemovedIds(removed);
        // The emptied folder is reported ahead of the segment it held.
        EXPECT_EQ(removed, (std::vector<int>{file.folders[1], file.segments[1]}));
    }
}

TEST_F(TrackCommandsTest, JoinWhereThereIsNothingToJoinSaysWhy)
{
    const auto file = Open({{L"", {Walk(Seconds(4)), Walk(Seconds(3, 100))}}});
    State().SetActiveTracks({file.file}, file.file);
    // In the file's numbering the first segment has points 0 to 3 and the second 4 to 6. Point 0
    // has no segment before it, 6 has none after it, and 1 is at neither end.
    const std::pair<int, const wchar_t*> rows[] = {
        {0, L"Nothing to join: no segment comes before this one in its file."},
        {6, L"Nothing to join: no segment follows this one in its file."},
        {1,
         L"Nothing to join: the current point lies inside its segment (joins are made at a "
         L"segment's first or last point)."}};
    for (const auto& [index, note] : rows) {
        State().SetCurrentPoint(file.file, index);
        const unsigned notes = StatusNote::GetCount();
        m_menu->OnCommand(TrackMenuUI::CMD_JOIN);
        EXPECT_EQ(Segments(file.file).size(), 2u);
        EXPECT_EQ(StatusNote::GetCount(), notes + 1);
        EXPECT_EQ(StatusNote::GetText(), note);
    }
    EXPECT_EQ(Modified(file.file), TrackFileAttr::UNCHANGED);
    // An index of -1 takes the current point away, and the command has to say so instead of
    // reading a point.
    State().SetCurrentPoint(file.file, -1);
    ASSERT_LT(Current().second, 0);
    m_menu->OnCommand(TrackMenuUI::CMD_BREAK);
    EXPECT_EQ(StatusNote::GetText(),
              L"There is no current point: choose one in the point list or on the map.");
}

TEST_F(TrackCommandsTest, JoinSelectedSegmentsNeedsARun)
{
    const auto file = Open({{L"", {Walk({0}), Walk({10}), Walk({20})}}});
    const std::vector<int> s = file.segments;
    // Opening the file raised a change of its own; without clearing it, the check that the refused
    // join raised none would fail.
    DocumentFixtures::RecordedEvents().Clear();
    // The middle segment is missing from the selection, so the two are not neighbours and the join
    // is refused before anything is altered.
    EXPECT_FALSE(TrackTreeEdits::JoinSelectedSegments({s[0], s[2]}, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], L"Only consecutive track segments can be joined.");
    EXPECT_EQ(Segments(file.file).size(), 3u);
    EXPECT_FALSE(DocumentFixtures::RecordedEvents().lastChange);
    EXPECT_EQ(Modified(file.file), TrackFileAttr::UNCHANGED);

    // A folder stands for the segments in it. They are joined into the first one, which keeps its
    // id and ends up with 1 + 1 + 1 points.
    EXPECT_TRUE(TrackTreeEdits::JoinSelectedSegments({file.folders[0]}, ui));
    EXPECT_EQ(Segments(file.file), std::vector<int>{s[0]});
    EXPECT_EQ(Count(s[0]), 3);
    std::vector<int> removed;
    DocumentFixtures::RecordedEvents().lastChange->GetRemovedIds(removed);
    EXPECT_EQ(removed, (std::vector<int>{s[1], s[2]}));

    // Across folders: the folders left empty go too.
    const auto folders =
        Open({{L"", {Walk({0})}}, {L"", {Walk({10}), Walk({20})}}, {L"", {Walk({30})}}});
    const std::vector<int> f = folders.segments;
    // These three are consecutive in the file although they lie in two folders. The result stays
    // in the first folder, the second is left empty and goes, and the third keeps its segment.
    EXPECT_TRUE(TrackTreeEdits::JoinSelectedSegments({f[0], f[1], f[2]}, ui));
    EXPECT_EQ(Segments(folders.file), (std::vector<int>{f[0], f[3]}));
    EXPECT_EQ(Alg().GetChildIds(folders.file),
              (std::vector<int>{folders.folders[0], folders.folders[2]}));
    // The vector still holds the ids of the earlier join, so the comparison also expects them to
    // be replaced and not added to.
    DocumentFixtures::RecordedEvents().lastChange->GetRemovedIds(removed);
    EXPECT_EQ(removed, (std::vector<int>{folders.folders[1], f[1], f[2]}));
}

TEST_F(TrackCommandsTest, DeleteCurrentPointByTable)
{
    // Points 0..5; 2 and 4 filtered. The current point is 3.
    struct Case
    {
        const char* what;
        // With erase the point leaves the track; otherwise it stays there as a filtered point.
        // showDeleted is the view setting that decides where the current point may go next.
        bool erase, showDeleted;
        // The index deleted, the index that is current afterwards and the points left. Erasing 3
        // moves the next point into its place, so 3 stays current with 5 points; erasing the last,
        // 5, falls back to 4. Removing 3 goes to 5, as 4 is filtered; removing 5 with deleted
        // points hidden goes back to 3, past the filtered 4.
        int current, follower, count;
        // Removing a point that is already filtered changes nothing, so it raises no event and
        // leaves the file unmarked, but the current point still moves on.
        bool event, marked;
    } cases[] = {
        {"erase", true, true, 3, 3, 5, true, true},
        {"erase the last point", true, true, 5, 4, 5, true, true},
        {"remove, shown: next valid is not adjacent, previous is neither", false, true, 3, 5, 6,
         true, true},
        {"remove, shown: adjacent next", false, true, 0, 1, 6, true, true},
        {"remove, hidden: following valid", false, false, 3, 5, 6, true, true},
        {"remove, hidden: none follows, preceding", false, false, 5, 3, 6, true, true},
        {"remove a filtered point", false, true, 2, 3, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixtures::CloseAll();
        // Events of the previous case are dropped, since the number raised by this one is
        // compared.
        Recorded() = PointEvents();
        // Has to be set before the deletion, which reads it to choose the next current point.
        AppSettings::Instance().View().ShowDeleted().Set(c.showDeleted);
        const auto file =
            Open({{L"", {Seg{{{0}, {10}, {20, 11, 48, false}, {30}, {40, 11, 48, false}, {50}}}}}});
        const int s = file.segments[0];
        State().SetActiveTracks({s}, s);
        State().SetCurrentPoint(s, c.current);
        TrackPointEdits::DeleteCurrentPoint(c.erase);
        EXPECT_EQ(Count(s), c.count);
        EXPECT_EQ(Current(), std::make_pair(s, c.follower));
        EXPECT_EQ(Modified(file.file) == TrackFileAttr::CHANGED, c.marked);
        ASSERT_EQ(Recorded().pairs.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(Recorded().pairs[0].first,
                      c.erase ? GEvent::POINT_ERASED : GEvent::POINT_EDITED);
            // The payload names the index the point had before it was deleted, not the one that is
            // current now.
            EXPECT_EQ(Recorded().pairs[0].second, std::make_pair(s, c.current));
        }
        // An erased point can no longer be read at its index, and a point filtered earlier raised
        // no event, so neither is looked at here.
        if (!c.erase && c.event) {
            EXPECT_EQ(PointAt(s, c.current).GetFilterReason(), FilterReason::REMOVED_BY_USER);
        }
    }
}

TEST_F(TrackCommandsTest, RestoreMarksOnlyWhatChanged)
{
    const auto file = Open({{L"", {Walk({0}), Seg{{{10}, {20, 11, 48, false}}}}}});
    // Index 1 of the file is the first point of the second segment, which is already valid. The
    // event is raised all the same, but the file is not marked.
    TrackPointEdits::RestoreCurrentPoint(file.file, 1);
    EXPECT_EQ(Modified(file.file), TrackFileAttr::UNCHANGED);
    ASSERT_EQ(Recorded().pairs.size(), 1u);
    // The event carries the segment and the index inside it, though the call was made with the
    // file's id and index.
    EXPECT_EQ(Recorded().pairs[0].second, std::make_pair(file.segments[1], 0));
    TrackPointEdits::RestoreCurrentPoint(file.file, 2);
    // This point was filtered, so restoring it is a real change and marks the file.
    EXPECT_EQ(Modified(file.file), TrackFileAttr::CHANGED);
    EXPECT_TRUE(PointAt(file.file, 2).IsValid());
    EXPECT_EQ(Recorded().pairs[1].second, std::make_pair(file.segments[1], 1));
}

TEST_F(TrackCommandsTest, RemoveAndRename)
{
    const auto file = Open({{L"", {Walk({0}), Walk({10})}}});
    const auto other = Open({{L"", {Walk({0})}}});
    TrackTreeEdits::RemoveTracksFromTree({file.segments[1]});
    std::vector<int> changed;
    DocumentFixtures::RecordedEvents().lastChange->GetChangedIds(changed);
    // The nodes above the removed segment count as changed, the file before the folder.
    EXPECT_EQ(changed, (std::vector<int>{file.file, file.folders[0]}));
    EXPECT_EQ(Modified(file.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(Modified(other.file), TrackFileAttr::UNCHANGED);

    // The removal has marked the file already; without this the rename's own mark could not be
    // seen.
    Unmark(file);
    // Sets the node's flag as well, so that the check after the rename can show that it was
    // cleared.
    TrackNaming::SetNodeName(file.segments[0], L"A", true);
    // Giving a node the name it already has is refused and raises no event.
    EXPECT_FALSE(TrackTreeEdits::RenameTreeNode(file.segments[0], L"A", *m_files));
    EXPECT_EQ(Recorded().names, 0);
    EXPECT_TRUE(TrackTreeEdits::RenameTreeNode(file.segments[0], L"B", *m_files));
    EXPECT_EQ(Holder().GetReader()->GetNode(file.segments[0]).name, L"B");
    EXPECT_FALSE(Holder().GetReader()->GetNode(file.segments[0]).flag);
    EXPECT_EQ(Recorded().names, 1);
    EXPECT_EQ(Modified(file.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(Modified(other.file), TrackFileAttr::UNCHANGED);

    // A file never saved takes the new name as its path and its node the name.
    Holder().GetFileAttr(other.file)->modified = TrackFileAttr::NEVER_SAVED;
    // The file keeps its state of never saved, as a new name does not put it on disk.
    EXPECT_TRUE(TrackTreeEdits::RenameTreeNode(other.file, L"new.gpx", *m_files));
    EXPECT_EQ(Holder().GetReader()->GetNode(other.file).name, L"new.gpx");
    EXPECT_EQ(Modified(other.file), TrackFileAttr::NEVER_SAVED);
}

TEST_F(TrackCommandsTest, ASelectionBecomesANewFile)
{
    const auto file = Open(
        {{L"", {Seg{{{0}, {10}, {20}, {30, 11, 48, false}, {40}, {50}, {60}, {70}, {80}, {90}}}}}});
    // The anchors are set from back to front; the range still runs from 3 to 8, both included,
    // which makes 6 points.
    State().AddPointAnchor(file.file, 8);
    ASSERT_TRUE(State().AddPointAnchor(file.file, 3));
    // Cancelling the save question does not take the new file away: it stays in the tree as never
    // saved.
    fileUi.savePaths = {L""};  // cancelled
    TrackPointEdits::CreateTrackFromPointSelection(*m_files);
    std::vector<int> files;
    Holder().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(fileUi.proposed, std::vector<std::wstring>{L"Selection"});
    EXPECT_EQ(Modified(files[1]), TrackFileAttr::NEVER_SAVED);
    ASSERT_EQ(Count(files[1]), 6);
    for (int i = 0; i < 6; ++i) {
        // Point 3 was filtered in the source but is copied too and is valid in the new file, where
        // the times run from 30 to 80.
        EXPECT_TRUE(PointAt(files[1], i).IsValid());
        EXPECT_EQ(PointAt(files[1], i).time, At(30 + 10 * i));
    }
}

}  // namespace
