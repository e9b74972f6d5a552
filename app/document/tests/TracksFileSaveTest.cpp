// What Save keeps and what it refuses, through the file commands as the menu runs them: the
// parts of a file the program does not show, points without a fix, filtered points left out
// with a note, no file replaced by one without points, no two open files on one path, and a
// question before a file loses what the program could not keep.
#include <gtest/gtest.h>

#include "app/document/files/TracksFileUI.h"
#include "app/document/tests/TracksFileUIFixture.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/ReverseTracks.h"
#include "app/document/treecommands/TrackPointEdits.h"
#include "app/document/treecommands/TrackTreeEdits.h"
#include "baseui/AppMessageBox.h"
#include "testsupport/TestFiles.h"

namespace {

const char* const HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" "
    "creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">";

// A point a minute after 06:00, with a name when given and the fix "none" when asked.
std::string Point(int minute, const std::string& name = "", bool withoutFix = false)
{
    return "<trkpt lat=\"" + String::FtoaA(48.1 + minute * 1e-3, 4) + "\" lon=\"11.5\"><ele>500" +
           "</ele><time>2024-05-01T06:" + (minute < 10 ? "0" : "") + std::to_string(minute) +
           ":00Z</time>" + (name.empty() ? "" : "<name>" + name + "</name>") +
           (withoutFix ? "<fix>none</fix>" : "") + "</trkpt>";
}

std::string TrackText(const std::string& points)
{
    return "<trk><name>T</name><trkseg>" + points + "</trkseg></trk>";
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class TracksFileSaveTest : public TracksFileUITest
{
protected:
    // Writes the file into the test's folder and opens it.
    int OpenNew(const std::string& name, const std::string& body)
    {
        TestFiles::Write(m_dir + name, HEAD + body + "</gpx>");
        return Open(Path(name));
    }

    static std::vector<int> Segments(int id)
    {
        std::vector<int> segments;
        TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(id, segments);
        return segments;
    }

    void Select(int id) { TracksStateHolderImpl::Instance().SetActiveTracks({id}, id); }

    void Command(unsigned command, int id)
    {
        Select(id);
        m_files->OnCommand(command);
        WaitForSaves();
    }

    // Filters the point out as the user's Delete does.
    void FilterOut(int segment, int index)
    {
        TracksStateHolderImpl::Instance().SetActiveTracks({segment}, segment);
        TracksStateHolderImpl::Instance().SetCurrentPoint(segment, index);
        TrackPointEdits::DeleteCurrentPoint(false);
    }
};

}  // namespace

TEST_F(TracksFileSaveTest, SaveKeepsThePartsOfTheFileAndItsPointsWithoutAFix)
{
    const std::string body =
        "<metadata><time>2024-05-01T05:00:00Z</time></metadata>"
        "<wpt lat=\"48.2\" lon=\"11.6\"><name>Hut</name></wpt>" +
        TrackText(Point(0, "P0", true) + Point(1, "P1", true) + Point(2, "P2") + Point(3, "P3"));
    const int id = OpenNew("ride.gpx", body);
    ASSERT_GT(id, 0);
    Command(TracksFileUI::CMD_SAVE, id);
    const std::string saved = TestFiles::Read(m_dir + "ride.gpx");
    EXPECT_EQ(Count(saved, "<trkpt"), 4u) << saved;
    EXPECT_EQ(Count(saved, "<fix>none</fix>"), 2u);
    for (const char* kept : {"<name>P0</name>", "<name>P3</name>", "<name>Hut</name>",
                             "<time>2024-05-01T05:00:00Z</time>"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ui.statuses, std::vector<std::wstring>{L""}) << "nothing was left out";

    // The points without a fix come back as they were.
    const int again = Open(Path("ride.gpx"));
    ASSERT_GT(again, 0);
    const auto track = TrackTreeHolder::Instance().GetTrack(again);
    EXPECT_EQ(track->GetPointCount(), 4);
    EXPECT_EQ(track->GetNav().GetValidCount(), 2);
}

// A point's parts go with it through a merge into a new file, breaks, joins and reversing, and
// outlive the file they came from.
TEST_F(TracksFileSaveTest, APointsPartsTravelWithIt)
{
    const int source = OpenNew(
        "named.gpx", TrackText(Point(0, "A") + Point(1, "B") + Point(2, "C") + Point(3, "D")));
    ASSERT_GT(source, 0);
    ui.savePaths = {Path("merged.gpx")};
    Command(TracksFileUI::CMD_SAVE_AS, Segments(source)[0]);
    ASSERT_EQ(saved.size(), 1u);
    const int merged = saved[0];
    TrackTreeEdits::RemoveTracksFromTree({source});
    const int segment = Segments(merged)[0];
    TrackTreeEdits::SplitSegmentAtPoint(segment, 1);
    TrackTreeEdits::JoinAdjacentSegment(segment, 1);
    Select(merged);
    ReverseSelectedTracks();
    Command(TracksFileUI::CMD_SAVE, merged);
    const std::string text = TestFiles::Read(m_dir + "merged.gpx");
    const size_t d = text.find("<name>D</name>");
    const size_t a = text.find("<name>A</name>");
    ASSERT_NE(d, std::string::npos) << text;
    ASSERT_NE(a, std::string::npos) << text;
    EXPECT_LT(d, a) << "reversed";
    for (const char* name :
         {"<name>A</name>", "<name>B</name>", "<name>C</name>", "<name>D</name>"})
        EXPECT_EQ(Count(text, name), 1u) << name;
}

TEST_F(TracksFileSaveTest, FilteredPointsAreLeftOutAndTheStatusBarSaysSo)
{
    const int id = OpenNew("ride.gpx", TrackText(Point(0) + Point(1) + Point(2) + Point(3)));
    ASSERT_GT(id, 0);
    const int segment = Segments(id)[0];
    FilterOut(segment, 1);
    Command(TracksFileUI::CMD_SAVE, id);
    FilterOut(segment, 2);
    Command(TracksFileUI::CMD_SAVE, id);
    EXPECT_EQ(Count(TestFiles::Read(m_dir + "ride.gpx"), "<trkpt"), 2u);
    // A later save that leaves nothing out takes the earlier save's note away.
    const int other = OpenNew("other.gpx", TrackText(Point(0) + Point(1)));
    ASSERT_GT(other, 0);
    Command(TracksFileUI::CMD_SAVE, other);
    EXPECT_EQ(ui.statuses,
              (std::vector<std::wstring>{
                  L"Saved ride.gpx: 1 filtered point left out; Filter > Restore filtered points "
                  L"keeps it",
                  L"Saved ride.gpx: 2 filtered points left out; Filter > Restore filtered points "
                  L"keeps them",
                  L""}));
}

// Save, Save all and Yes at close refuse to replace a file by one without points, and the
// file stays changed.
TEST_F(TracksFileSaveTest, NoSaveReplacesAFileThatHasPointsByOneWithout)
{
    const std::string body = TrackText(Point(0));
    const int erased = OpenNew("erased.gpx", body);
    const int filtered = OpenNew("filtered.gpx", body);
    ASSERT_GT(erased, 0);
    ASSERT_GT(filtered, 0);
    const int segment = Segments(erased)[0];
    TracksStateHolderImpl::Instance().SetActiveTracks({segment}, segment);
    TracksStateHolderImpl::Instance().SetCurrentPoint(segment, 0);
    TrackPointEdits::DeleteCurrentPoint(true);
    FilterOut(Segments(filtered)[0], 0);
    const std::wstring refused = L"There are no valid points to save.";
    for (const int id : {erased, filtered}) {
        messages.clear();
        Command(TracksFileUI::CMD_SAVE, id);
        EXPECT_EQ(messages, std::vector<std::wstring>{refused});
        EXPECT_EQ(Attr(id)->modified, TrackFileAttr::CHANGED);
    }
    messages.clear();
    Command(TracksFileUI::CMD_SAVE_ALL, erased);
    EXPECT_EQ(messages, std::vector<std::wstring>{refused}) << "Save all stops at the first";
    messages.clear();
    ui.unsavedAnswer = AppMessageBox::IdYes;
    EXPECT_FALSE(QuerySaveAllAndWait(true)) << "the window must not close";
    EXPECT_EQ(messages, std::vector<std::wstring>{refused});
    for (const char* name : {"erased.gpx", "filtered.gpx"})
        EXPECT_EQ(TestFiles::Read(m_dir + name), HEAD + body + "</gpx>") << name;
    EXPECT_TRUE(saved.empty());
}

// Save as onto the path of another open file is refused with the reason: two files of the
// document never share a path. So is a save of one of two files opened from one path.
TEST_F(TracksFileSaveTest, NoTwoOpenFilesShareAPath)
{
    const int a = OpenNew("a.gpx", TrackText(Point(0)));
    const int b = OpenNew("b.gpx", TrackText(Point(1)));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const std::string before = TestFiles::Read(m_dir + "b.gpx");
    const std::wstring refused =
        L"\"b.gpx\" is open in Brenvolt as another file: close that file first, or save under "
        L"another name.";
    ui.savePaths = {Path("b.gpx")};
    Command(TracksFileUI::CMD_SAVE_AS, a);
    ui.savePaths = {Path("sub/../b.gpx")};
    Command(TracksFileUI::CMD_SAVE_AS, Segments(a)[0]);
    EXPECT_EQ(messages, (std::vector<std::wstring>{refused, refused}));
    EXPECT_EQ(Attr(a)->path, Path("a.gpx"));
    EXPECT_EQ(TestFiles::Read(m_dir + "b.gpx"), before);

    const int twin = Open(Path("b.gpx"));
    ASSERT_GT(twin, 0);
    messages.clear();
    Command(TracksFileUI::CMD_SAVE, twin);
    EXPECT_EQ(messages, std::vector<std::wstring>{refused});
    EXPECT_TRUE(saved.empty());
    // Once the other is closed, the name is free.
    TrackTreeEdits::RemoveTracksFromTree({b});
    Command(TracksFileUI::CMD_SAVE, twin);
    EXPECT_EQ(saved, std::vector<int>{twin});
}

// A file that holds what the document does not keep (here a point at 0, 0) is replaced only
// when the user says so; Yes saves under a new name and keeps it whole.
TEST_F(TracksFileSaveTest, ReplacingAFileThatHoldsMoreAsksFirst)
{
    const std::string body = TrackText(Point(0) + Point(1) + Point(2)) +
                             "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"/></trkseg></trk>";
    const int id = OpenNew("ride.gpx", body);
    ASSERT_GT(id, 0);
    const std::string original = TestFiles::Read(m_dir + "ride.gpx");
    const std::wstring question =
        L"This file holds 1 track point without a position that Brenvolt does not keep: save "
        L"under a new name?";
    ui.answers = {AppMessageBox::IdCancel};
    Command(TracksFileUI::CMD_SAVE, id);
    EXPECT_EQ(messages, std::vector<std::wstring>{question});
    EXPECT_TRUE(saved.empty());

    ui.answers = {AppMessageBox::IdYes};
    ui.savePaths = {Path("copy.gpx")};
    Command(TracksFileUI::CMD_SAVE, id);
    EXPECT_EQ(ui.proposed, std::vector<std::wstring>{Path("ride.gpx")});
    EXPECT_EQ(Attr(id)->path, Path("copy.gpx"));
    EXPECT_EQ(TestFiles::Read(m_dir + "ride.gpx"), original);
    // The new file holds all the document does: saving it again asks nothing.
    messages.clear();
    Command(TracksFileUI::CMD_SAVE, id);
    EXPECT_TRUE(messages.empty());

    const int again = Open(Path("ride.gpx"));
    ui.answers = {AppMessageBox::IdNo};
    Command(TracksFileUI::CMD_SAVE, again);
    EXPECT_EQ(Count(TestFiles::Read(m_dir + "ride.gpx"), "<trkpt"), 3u);
    messages.clear();
    Command(TracksFileUI::CMD_SAVE, again);
    EXPECT_TRUE(messages.empty()) << "replaced once, the file holds nothing more";
}
