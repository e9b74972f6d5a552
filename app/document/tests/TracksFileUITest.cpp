// Opening, saving and renaming track files through the file commands, with scripted dialogs.
#include "app/document/files/TracksFileUI.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/files/FileMenuTexts.h"
#include "app/document/files/FileResources.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/TracksFileUIFixture.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MruManager.h"

using namespace DocumentFixtures;

namespace {

// Walks the tree below fileId with an explicit stack instead of recursion. The starting node is
// looked at too, and the order of the visit does not matter for a count.
int CountOf(int fileId, TrackTreeElemI::Type type)
{
    std::vector<int> ids;
    TrackTreeAlg alg(TrackTreeHolder::Instance().GetReader().get());
    int count = 0;
    std::vector<int> stack = {fileId};
    while (!stack.empty()) {
        const int id = stack.back();
        stack.pop_back();
        const TrackTreeElemI* elem = TrackTreeHolder::Instance().GetReader()->GetElem(id);
        count += elem->GetType() == type ? 1 : 0;
        elem->GetChildIds(ids);
        stack.insert(stack.end(), ids.begin(), ids.end());
    }
    return count;
}

}  // namespace

// The samples are opened one after another without closing any, so the checks of the recent list,
// the focus and the last tree change are about the newest file. For GPX the segment count is
// compared with a separate load of the same sample; the other formats only have to give at least
// one folder and one segment.
TEST_F(TracksFileUITest, EverySampleOpens)
{
    struct Case
    {
        const char* name;
        TrackFileType type;
    };
    for (const Case& c : std::vector<Case>{{"wahoo-element-bolt.gpx", TFT_GPX},
                                           {"mtk_logger.gpx", TFT_GPX},
                                           {"nmea.gpx", TFT_GPX},
                                           {"gpx_garmin_extensions.gpx", TFT_GPX},
                                           {"nmea-gga-rmc.nmea", TFT_NMEA},
                                           {"amod.nmea", TFT_NMEA},
                                           {"nmeadatetime.nmea", TFT_NMEA},
                                           {"magellandate.log", TFT_TBV}}) {
        SCOPED_TRACE(c.name);
        // The recorder keeps ids from earlier samples; without this the one-element list expected
        // below would fail from the second sample on.
        focus.clear();
        const std::wstring path = String::Utf8ToWide(TestPaths::Sample(c.name));
        const int id = Open(path);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Attr(id)->fileType, c.type);
        EXPECT_EQ(Attr(id)->modified, 0);
        EXPECT_EQ(Attr(id)->path, path);
        EXPECT_EQ(Recent().front(), path);
        EXPECT_EQ(focus, std::vector<int>{id});
        std::vector<int> added;
        RecordedEvents().lastChange->GetAddedIds(added);
        // The file's own id has to come first among the added ids, ahead of its folders and
        // segments.
        EXPECT_EQ(added.front(), id);
        if (c.type == TFT_GPX) {
            const auto source = LoadSample(c.name);
            EXPECT_EQ(CountOf(id, TrackTreeElemI::SEGMENT),
                      source->Reader().GetCount(TrackTreeElemI::SEGMENT));
        } else {
            EXPECT_GE(CountOf(id, TrackTreeElemI::FOLDER), 1);
            EXPECT_GE(CountOf(id, TrackTreeElemI::SEGMENT), 1);
        }
    }
    // Checked before the refused files below, which do add open errors.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(ui.openErrors.empty());
    // Holding no track (only waypoints; only points without a position), these are refused.
    for (const char* name : {"metadata.gpx", "garmin-vivosmart-hr.gpx"})
        EXPECT_EQ(Open(String::Utf8ToWide(TestPaths::Sample(name))), 0);
    ASSERT_EQ(ui.openErrors.size(), 2u);
    // Each refused file adds one error, so the second belongs to garmin-vivosmart-hr.gpx.
    EXPECT_NE(ui.openErrors[1].find(L"The file contains no tracks."), std::wstring::npos);
}

// Three kinds of file are saved: a GPX file from disk, an NMEA file and one made in memory. The
// first goes back to its own path without a question; the other two ask for a name and are GPX
// files afterwards.
TEST_F(TracksFileUITest, SavesInPlaceOrUnderANewName)
{
    // A copy is opened because the save in place writes to the opened path, which must not be the
    // sample itself.
    TestFiles::Write(m_dir + "a.gpx", TestFiles::Read(TestPaths::Sample("nmea.gpx")));
    const int gpx = Open(Path("a.gpx"));
    const int nmea = Open(String::Utf8ToWide(TestPaths::Sample("amod.nmea")));
    auto made = BuildFile();
    const int fresh = m_files->AddFileToTree(made->Reader(), *made->data, L"Made", 0);
    ASSERT_GT(gpx, 0);
    ASSERT_GT(nmea, 0);
    EXPECT_EQ(Attr(fresh)->modified, TrackFileAttr::NEVER_SAVED);
    // Adding a made file to the tree leaves the recent list alone, so the NMEA file opened before
    // it is still in front.
    EXPECT_EQ(Recent().front(), String::Utf8ToWide(TestPaths::Sample("amod.nmea")));

    EXPECT_TRUE(SaveFileAndWait(gpx, true));
    EXPECT_TRUE(ui.proposed.empty());
    // The scripted dialog answers are listed in the order of the two saves below: amod.gpx for the
    // NMEA file, made.gpx for the made one.
    ui.savePaths = {Path("amod.gpx"), Path("made.gpx")};
    EXPECT_TRUE(SaveFileAndWait(nmea, true));
    EXPECT_TRUE(SaveFileAndWait(fresh, true));
    EXPECT_EQ(ui.proposed.size(), 2u);
    for (int id : {nmea, fresh}) {
        EXPECT_EQ(Attr(id)->fileType, TFT_GPX);
        EXPECT_EQ(Attr(id)->modified, 0);
    }
    EXPECT_EQ(Attr(fresh)->path, Path("made.gpx"));
    EXPECT_EQ(saved, (std::vector<int>{gpx, nmea, fresh}));
    EXPECT_EQ(Recent().front(), Path("made.gpx"));
    // An id that is not in the tree is refused by the return value alone; no message follows.
    EXPECT_FALSE(m_files->Save(999999, Path("x.gpx")));
    EXPECT_TRUE(messages.empty());
}

// Each target fails for another reason, and after each the attributes must be as before: still
// changed, with the old path and type, no saved event and the failed target not in front of the
// recent list.
TEST_F(TracksFileUITest, AFailedSaveKeepsTheFileChangedAndTheOldFileIntact)
{
    TestFiles::Write(m_dir + "a.gpx", TestFiles::Read(TestPaths::Sample("nmea.gpx")));
    const std::string before = TestFiles::Read(m_dir + "a.gpx");
    const int id = Open(Path("a.gpx"));
    ASSERT_GT(id, 0);
    mkdir((m_dir + "folder.gpx").c_str(), 0755);
    // Mode 0555 allows entering the folder but not creating a file in it.
    mkdir((m_dir + "locked").c_str(), 0555);
    struct Case
    {
        const char* what;
        std::wstring target;
    };
    for (const Case& c : {Case{"target is a folder", Path("folder.gpx")},
                          Case{"folder missing", Path("none/a.gpx")},
                          Case{"read-only folder", Path("locked/a.gpx")}}) {
        if (std::string(c.what) == "read-only folder" && geteuid() == 0)
            continue;  // root writes anywhere
        SCOPED_TRACE(c.what);
        // Both recorders are emptied for each case, so that exactly one message can be expected
        // from the one failed save.
        messages.clear();
        saved.clear();
        Attr(id)->modified = TrackFileAttr::CHANGED;
        EXPECT_FALSE(SaveAndWait(id, c.target));
        EXPECT_EQ(Attr(id)->modified, TrackFileAttr::CHANGED);
        EXPECT_EQ(Attr(id)->path, Path("a.gpx"));
        EXPECT_EQ(Attr(id)->fileType, TFT_GPX);
        EXPECT_TRUE(saved.empty());
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 can match only at the start, so this compares a prefix. The reason
        // in the brackets is left open, as it differs between the cases.
        EXPECT_EQ(messages[0].rfind(L"The file could not be saved.\n(", 0), 0u) << messages[0];
        EXPECT_NE(Recent().front(), c.target);
    }
    EXPECT_EQ(TestFiles::Read(m_dir + "a.gpx"), before);
}

// Goes through the answers to the question about unsaved files: Yes saves them and goes on, No
// goes on without saving, Cancel stops. The last part passes false and looks at what happens when
// one of several saves does not come about.
TEST_F(TracksFileUITest, QuerySaveAllAsksForChangedFilesOnly)
{
    const auto openThree = [&] {
        // Closing first keeps files of the earlier round out of the next question.
        CloseAll();
        std::vector<int> ids;
        for (const char* name : {"a.gpx", "b.gpx", "c.gpx"}) {
            TestFiles::Write(m_dir + name, TestFiles::Read(TestPaths::Sample("nmea.gpx")));
            ids.push_back(Open(Path(name)));
        }
        // The flags are set directly, without an edit. b.gpx stays unchanged between two changed
        // files and must appear neither in the question nor among the saves.
        Attr(ids[0])->modified = TrackFileAttr::CHANGED;
        Attr(ids[2])->modified = TrackFileAttr::CHANGED;
        saved.clear();
        return ids;
    };
    std::vector<int> ids = openThree();
    ui.unsavedAnswer = AppMessageBox::IdYes;
    EXPECT_TRUE(QuerySaveAllAndWait(true));
    EXPECT_EQ(ui.unsavedNames, (std::vector<std::wstring>{L"a.gpx", L"c.gpx"}));
    EXPECT_EQ(saved, (std::vector<int>{ids[0], ids[2]}));

    ids = openThree();
    ui.unsavedAnswer = AppMessageBox::IdNo;
    EXPECT_TRUE(QuerySaveAllAndWait(true));
    EXPECT_TRUE(saved.empty());
    // The answer No saved nothing, so a.gpx and c.gpx are still changed and the question can be
    // asked again without reopening them.
    ui.unsavedAnswer = AppMessageBox::IdCancel;
    EXPECT_FALSE(QuerySaveAllAndWait(true));
    EXPECT_TRUE(saved.empty());

    // A cancelled or failed save stops the rest.
    auto made = BuildFile();
    const int fresh = m_files->AddFileToTree(made->Reader(), *made->data, L"Made", 0);
    // An empty path is how the scripted dialog cancels.
    ui.savePaths = {L""};
    // unsavedAnswer is still IdCancel, yet a.gpx and c.gpx are saved: with false that answer does
    // not hold the saves back. Only the made file, which needs a name, stops the run.
    EXPECT_FALSE(QuerySaveAllAndWait(false));
    EXPECT_EQ(saved, (std::vector<int>{ids[0], ids[2]}));
    ui.savePaths = {Path("none/made.gpx")};
    EXPECT_FALSE(QuerySaveAllAndWait(false));
    EXPECT_EQ(Attr(fresh)->modified, TrackFileAttr::NEVER_SAVED);
    // The one message comes from the missing folder; the cancelled dialog before it showed none.
    EXPECT_EQ(messages.size(), 1u);
}

// A save writes the file as it was when it was asked for, on a worker: the document may change
// meanwhile, and the file then stays changed. A question asked while saves are under way waits
// for them and sees them done; a failed save drops the saves queued behind it.
TEST_F(TracksFileUITest, SavesWriteTheFileAsItWasAndQuestionsWaitForThem)
{
    TestFiles::Write(m_dir + "a.gpx", TestFiles::Read(TestPaths::Sample("nmea.gpx")));
    TestFiles::Write(m_dir + "b.gpx", TestFiles::Read(TestPaths::Sample("nmea.gpx")));
    const int a = Open(Path("a.gpx"));
    const int b = Open(Path("b.gpx"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    std::vector<int> segments;
    TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(a, segments);
    // Counts afresh at each call, so the same function gives the number before and after the edit.
    const auto validPoints = [&segments] {
        int count = 0;
        for (int id : segments)
            count += TrackTreeHolder::Instance().GetTrack(id)->GetNav().GetValidCount();
        return count;
    };
    const int pointsBefore = validPoints();
    Attr(a)->modified = TrackFileAttr::CHANGED;
    // This only starts the save. It stays under way until WaitForSaves below, which leaves room
    // for the edit and the question in between.
    ASSERT_TRUE(m_files->Save(a, Path("copy.gpx")));
    EXPECT_TRUE(m_files->GetSaveQueue().IsBusy());
    // An edit right behind the save is not in the file, and keeps the file changed.
    const auto track = TrackTreeHolder::Instance().GetTrackForEdit(segments[0]);
    // The document now has one valid point fewer than the file being written, which is how the
    // test tells the two apart.
    track->DeletePoint(track->GetNav().GetFirstValid());
    ASSERT_EQ(validPoints(), pointsBefore - 1);
    // -1 means not answered yet; the callback turns it into 0 or 1.
    int answer = -1;
    ui.unsavedAnswer = AppMessageBox::IdNo;
    ui.unsavedNames.clear();
    m_files->QuerySaveAll(true, [&answer](bool goOn) { answer = goOn; });
    EXPECT_EQ(answer, -1) << "the question waits for the save";
    WaitForSaves();
    EXPECT_EQ(answer, 1);
    // The question names copy.gpx and not a.gpx, so it was put together after the save had given
    // the file its new path. The file is in it at all because of the edit made behind the save.
    EXPECT_EQ(ui.unsavedNames, std::vector<std::wstring>{L"copy.gpx"});
    const std::string written = TestFiles::Read(m_dir + "copy.gpx");
    int pointsWritten = 0;
    // Counts the opening tags of the points. Each search starts one character after the last hit,
    // or it would find the same tag for ever.
    for (size_t at = written.find("<trkpt"); at != std::string::npos;
         at = written.find("<trkpt", at + 1))
        ++pointsWritten;
    EXPECT_EQ(pointsWritten, pointsBefore);
    EXPECT_EQ(Attr(a)->path, Path("copy.gpx"));
    EXPECT_EQ(Attr(a)->modified, TrackFileAttr::CHANGED);

    std::vector<bool> outcomes;
    // The first save fails on its missing folder. The second has a good target and would work
    // alone, but it is queued behind the first and dropped with it. Its callback still runs, with
    // false, so a caller waiting for the outcome is not left hanging.
    ASSERT_TRUE(m_files->Save(a, Path("none/a.gpx"), [&](bool ok) { outcomes.push_back(ok); }));
    ASSERT_TRUE(m_files->Save(b, Path("b2.gpx"), [&](bool ok) { outcomes.push_back(ok); }));
    WaitForSaves();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
    // The dropped save shows no message of its own.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Attr(b)->path, Path("b.gpx"));
    // There is no b2.gpx in the list, and no leftover of the failed save either.
    EXPECT_EQ(TestFiles::ListFolder(m_dir), "a.gpx;b.gpx;copy.gpx;");
}

// Each case renames run.gpx next to an existing other.gpx and compares the whole folder listing,
// so a stray or lost file shows up as well as a wrong name.
TEST_F(TracksFileUITest, RenamesTheFileOnDisk)
{
    struct Case
    {
        const char* what;
        std::wstring name;
        bool result;
        std::string folder;  // after the rename
        std::wstring message;
    };
    const std::wstring forbidden =
        L"A filename cannot contain any of the following characters:"
        L"\n<>:\"/\\|?*\n\nPlease choose another name.";
    // The file keeps its extension: run2 becomes run2.gpx and run2.txt becomes run2.txt.gpx, while
    // run2.GPX already has it, in other case, and is taken as typed. The unchanged name returns
    // false without a message, unlike the two real refusals.
    const std::vector<Case> cases = {
        {"extension kept", L"run2", true, "other.gpx;run2.gpx;", L""},
        {"other extension", L"run2.txt", true, "other.gpx;run2.txt.gpx;", L""},
        {"case of the extension", L"run2.GPX", true, "other.gpx;run2.GPX;", L""},
        {"forbidden character", L"a:b", false, "other.gpx;run.gpx;", forbidden},
        {"existing file", L"other.gpx", false, "other.gpx;run.gpx;",
         L"The specified file already exists. Please choose another name."},
        {"unchanged", L"run.gpx", false, "other.gpx;run.gpx;", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have renamed or left files, so the documents are closed and the
        // folder is built again from nothing.
        CloseAll();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        for (const char* name : {"run.gpx", "other.gpx"})
            TestFiles::Write(m_dir + name, TestFiles::Read(TestPaths::Sample("nmea.gpx")));
        const int id = Open(Path("run.gpx"));
        messages.clear();
        EXPECT_EQ(m_files->RenameFile(c.name, id), c.result);
        EXPECT_EQ(TestFiles::ListFolder(m_dir), c.folder);
        EXPECT_EQ(messages.empty() ? L"" : messages[0], c.message);
        if (c.result) {
            // Cuts the new name out of the listing. "other.gpx;" takes the first 10 characters and
            // the closing semicolon is one more: "other.gpx;run2.gpx;" has 19 characters, so 19 -
            // 11 = 8 are taken from position 10, which is "run2.gpx". This needs other.gpx to sort
            // before the new name.
            EXPECT_EQ(Attr(id)->path,
                      String::Utf8ToWide(m_dir + c.folder.substr(10, c.folder.size() - 11)));
            EXPECT_EQ(Recent().front(), Attr(id)->path);
        } else {
            EXPECT_EQ(Attr(id)->path, Path("run.gpx"));
        }
    }
    // A file never saved only takes the name; a vanished file cannot be renamed.
    auto made = BuildFile();
    const int fresh = m_files->AddFileToTree(made->Reader(), *made->data, L"Made", 0);
    EXPECT_TRUE(m_files->RenameFile(L"Walk", fresh));
    // With no file on disk there is no folder or extension to keep, so the path is just the name
    // as given.
    EXPECT_EQ(Attr(fresh)->path, L"Walk");
    // The last case of the table refused its rename, so run.gpx is still in the folder to be
    // opened here and then removed behind the document's back.
    const int id = Open(Path("run.gpx"));
    std::filesystem::remove(m_dir + "run.gpx");
    messages.clear();
    EXPECT_FALSE(m_files->RenameFile(L"run3", id));
    EXPECT_EQ(Attr(id)->path, Path("run.gpx"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(L"The file could not be renamed.\n(", 0), 0u);
    EXPECT_FALSE(m_files->RenameFile(L"x", 999999));
}

// The texts name what is selected: one file by its shortened name, several as "selected items".
// For a segment the two commands differ, as Save works on its file and Save as on the segment
// itself.
TEST_F(TracksFileUITest, MenuTextsFollowTheSelection)
{
    // Asks m_files for the state of one command the way a menu would, and returns whether it is
    // enabled together with its text.
    const auto state = [&](unsigned id) {
        CmdUI ui(id);
        m_files->OnCommandUI(&ui);
        return std::make_pair(ui.IsEnabled(), ui.GetText());
    };
    EXPECT_FALSE(state(TracksFileUI::CMD_SAVE_ALL).first);
    const std::string longName = "abcdefghijklmnopqrstuvwxyz0.gpx";
    // 31 characters is one more than a menu text shows in full. The name is cut to its first 12
    // characters, three dots and its last 15, 30 in all, which drops "mnop".
    ASSERT_EQ(longName.size(), 31u);
    for (const std::string& name : {std::string("a.gpx"), longName})
        TestFiles::Write(m_dir + name, TestFiles::Read(TestPaths::Sample("nmea.gpx")));
    const int a = Open(Path("a.gpx")), b = Open(Path(longName));
    std::vector<int> segments;
    TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(a, segments);
    const std::wstring segmentName =
        TrackTreeHolder::Instance().GetReader()->GetNode(segments[0]).name;
    typedef std::pair<bool, std::wstring> State;
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        State save, saveAs;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {false, L"&Save\tCtrl+S"}, {false, L"Save &as..."}},
        {"one file", {a}, {true, L"&Save a.gpx\tCtrl+S"}, {true, L"Save a.gpx &as..."}},
        {"a long name",
         {b},
         {true, L"&Save abcdefghijkl...qrstuvwxyz0.gpx\tCtrl+S"},
         {true, L"Save abcdefghijkl...qrstuvwxyz0.gpx &as..."}},
        {"a segment",
         {segments[0]},
         {true, L"&Save a.gpx\tCtrl+S"},
         {true, L"Save " + segmentName + L" &as..."}},
        {"two files",
         {a, b},
         {true, L"&Save selected items\tCtrl+S"},
         {true, L"&Save selected items as..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first selected item is also made the current one; -1 stands for none.
        TracksStateHolderImpl::Instance().SetActiveTracks(c.selected,
                                                          c.selected.empty() ? -1 : c.selected[0]);
        EXPECT_EQ(state(TracksFileUI::CMD_SAVE), c.save);
        EXPECT_EQ(state(TracksFileUI::CMD_SAVE_AS), c.saveAs);
        EXPECT_EQ(state(TracksFileUI::CMD_EXPORT).first, !c.selected.empty());
    }
    // Save all has something to do only while a file has unsaved changes.
    EXPECT_FALSE(state(TracksFileUI::CMD_SAVE_ALL).first);
    TrackTreeHolder::Instance().MarkFileModified(b);
    EXPECT_TRUE(state(TracksFileUI::CMD_SAVE_ALL).first);
    // A file that was never saved counts as unsaved just like a changed one.
    TrackTreeHolder::Instance().GetFileAttr(b)->modified = TrackFileAttr::NEVER_SAVED;
    EXPECT_TRUE(state(TracksFileUI::CMD_SAVE_ALL).first);
}

TEST_F(TracksFileUITest, SaveCommandsWorkOnTheSelectedFiles)
{
    const int nmea = Open(String::Utf8ToWide(TestPaths::Sample("amod.nmea")));
    TestFiles::Write(m_dir + "a.gpx", TestFiles::Read(TestPaths::Sample("nmea.gpx")));
    const int gpx = Open(Path("a.gpx"));
    std::vector<int> segments;
    TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(gpx, segments);
    // A segment of the GPX file stands for its whole file when saving. The selection lists it
    // first, but the saves below come in the order NMEA, then GPX.
    TracksStateHolderImpl::Instance().SetActiveTracks({segments[0], nmea}, nmea);

    ui.savePaths = {L""};  // the NMEA file asks first; cancelling stops the command
    m_files->OnCommand(TracksFileUI::CMD_SAVE);
    EXPECT_EQ(ui.proposed.size(), 1u);
    // The GPX file could be saved without a question, but the cancelled NMEA file comes before it,
    // so nothing is saved.
    EXPECT_TRUE(saved.empty());

    ui.savePaths = {Path("b.gpx")};
    m_files->OnCommand(TracksFileUI::CMD_SAVE);
    WaitForSaves();
    EXPECT_EQ(saved, (std::vector<int>{nmea, gpx}));

    // Save as of a whole file always asks, even for a GPX file.
    TracksStateHolderImpl::Instance().SetActiveTracks({gpx}, gpx);
    // Drops the names proposed by the two Save commands above, to leave just the one from Save as.
    ui.proposed.clear();
    ui.savePaths = {Path("c.gpx")};
    m_files->OnCommand(TracksFileUI::CMD_SAVE_AS);
    WaitForSaves();
    EXPECT_EQ(ui.proposed, std::vector<std::wstring>{Path("a.gpx")});
    EXPECT_EQ(Attr(gpx)->path, Path("c.gpx"));
    EXPECT_TRUE(messages.empty());
}

// Save as of a segment merges it into a new file named after its time; the points keep
// their receiver values (the sample has heart rate and cadence) through the merge, the save
// and a new load.
TEST_F(TracksFileUITest, SaveAsOfASegmentKeepsTheReceiverValues)
{
    const int file = Open(String::Utf8ToWide(TestPaths::Sample("gpx_garmin_extensions.gpx")));
    ASSERT_GT(file, 0);
    std::vector<int> segments;
    TrackTreeAlg(TrackTreeHolder::Instance().GetReader().get()).GetSubsegmentIds(file, segments);
    ASSERT_FALSE(segments.empty());
    const auto source = TrackTreeHolder::Instance().GetTrack(segments[0]);
    TracksStateHolderImpl::Instance().SetActiveTracks({segments[0]}, segments[0]);
    ui.savePaths = {Path("merged.gpx")};
    m_files->OnCommand(TracksFileUI::CMD_SAVE_AS);
    WaitForSaves();
    ASSERT_EQ(ui.proposed.size(), 1u);
    EXPECT_EQ(ui.proposed[0].rfind(L"GPS_", 0), 0u);
    ASSERT_EQ(saved.size(), 1u);
    // The merged file becomes the current track, so the one saved id is also the id of the new
    // file.
    EXPECT_EQ(TracksStateHolderImpl::Instance().GetTracksState().GetCurrentTrack(), saved[0]);
    EXPECT_EQ(Attr(saved[0])->modified, TrackFileAttr::UNCHANGED);

    const int reloaded = Open(Path("merged.gpx"));
    ASSERT_GT(reloaded, 0);
    const auto track = TrackTreeHolder::Instance().GetTrack(reloaded);
    ASSERT_EQ(track->GetPointCount(), source->GetNav().GetValidCount());
    int checked = 0;
    // The two indexes run apart: k steps over the valid points of the source, i counts the points
    // of the reloaded file, which holds only those. If point 3 of the source were invalid, its
    // point 4 would be compared with point 3 of the new file. GetNext ends the loop with a
    // negative number.
    for (int i = 0, k = source->GetNav().GetFirstValid(); k >= 0;
         ++i, k = source->GetNav().GetNext(k, TrackPtNavI::VALID)) {
        TrackPoint before, after;
        source->GetPoint(k, before);
        track->GetPoint(i, after);
        EXPECT_EQ(after.HasHeartRate(), before.HasHeartRate()) << i;
        EXPECT_EQ(after.GetHeartRate(), before.GetHeartRate()) << i;
        EXPECT_EQ(after.GetCadence(), before.GetCadence()) << i;
        EXPECT_EQ(after.HasTemperature(), before.HasTemperature()) << i;
        EXPECT_FLOAT_EQ(after.GetTemperature(), before.GetTemperature()) << i;
        checked += before.HasHeartRate() && before.HasCadence();
    }
    // Without this the test would also pass on a sample without heart rate and cadence, where the
    // loop compares nothing but missing values.
    EXPECT_GT(checked, 0);
}

// The folder does not count towards the length: 30 characters of bare name are kept, 31 are cut to
// the first 12, three dots and the last 15.
TEST(TracksFileUI, ShortensLongNames)
{
    EXPECT_EQ(FileMenuTexts::ShortName(L"/t/run.gpx"), L"run.gpx");
    const std::wstring thirty(30, L'a');
    EXPECT_EQ(FileMenuTexts::ShortName(L"/t/" + thirty), thirty);
    EXPECT_EQ(FileMenuTexts::ShortName(L"/t/abcdefghijklmnopqrstuvwxyz01234"),
              L"abcdefghijkl...qrstuvwxyz01234");
}

// The check runs once for each open, with the points already loaded. Returning false drops the
// file and Open gives 0; setting changed lets the file in but marks it as having unsaved changes.
TEST_F(TracksFileUITest, OpenCheckMayDropAFileOrMarkItChanged)
{
    const std::wstring path = String::Utf8ToWide(TestPaths::Sample("nmea.gpx"));
    int asked = 0;
    bool keep = false, change = false;
    // The function refers to the test's own variables, so setting keep or change between two opens
    // decides the next answer.
    m_files->SetOpenCheck([&](const TrackOpenTask& task, bool& changed) {
        ++asked;
        EXPECT_GT(task.GetDataSet()->GetTrackDataI().GetPointCount(), 0);
        changed = change;
        return keep;
    });
    EXPECT_EQ(Open(path), 0);
    keep = true;
    const int unchanged = Open(path);
    ASSERT_GT(unchanged, 0);
    EXPECT_EQ(Attr(unchanged)->modified, TrackFileAttr::UNCHANGED);
    change = true;
    const int changed = Open(path);
    ASSERT_GT(changed, 0);
    EXPECT_EQ(Attr(changed)->modified, TrackFileAttr::CHANGED);
    EXPECT_EQ(asked, 3);
}
