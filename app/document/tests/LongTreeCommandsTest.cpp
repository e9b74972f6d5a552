// Merge, reverse and restructure of large files through the Track menu's routing: they run on
// the background work's worker, give to the bit what the plain operations give, and Esc leaves
// the document as it was.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "app/document/bus/StatusNote.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/model/Track.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tests/TrackStates.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/treecommands/MergeTracks.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "baseui/MainFrameImpl.h"

using namespace TreeOutline;
using DocumentFixtures::RecordedEvents;

namespace {

// Two folders of segments of 1,000 points, a second apart, with a wobbling walk eastwards of
// about 5 m a second, a point thrown off every 97 and filtered every 89; ten minutes between
// segments and an hour between the folders. Points in all: count.
std::vector<Folder> LongRide(int count, double lat)
{
    // The fixed seed makes equal arguments give equal rides; the restructure test relies on this
    // when it opens the same ride twice.
    std::mt19937 random(62);
    std::uniform_real_distribution<double> wobble(-2e-5, 2e-5);
    std::vector<Folder> folders(2);
    double seconds = 0;
    double lon = 11;
    for (int made = 0; made < count; made += 1000) {
        // The first half of the points goes to Morning and the rest to Evening: a count of 52,000
        // gives 26 segments in each.
        Folder& folder = folders[made < count / 2 ? 0 : 1];
        folder.name = made < count / 2 ? L"Morning" : L"Evening";
        Seg seg;
        for (int i = 0; i < 1000; ++i, seconds += 1) {
            // At latitude 48 a step of 7e-5 degrees of longitude is about 5.2 m.
            lon += 7e-5 + wobble(random);
            // The thrown points, 50, 147, 244 and so on in each segment, lie 0.01 degrees or about
            // 1.1 km to the north.
            P p{seconds, lon, lat + wobble(random) + (i % 97 == 50 ? 0.01 : 0)};
            p.valid = i % 89 != 3;
            seg.points.push_back(p);
        }
        folder.segments.push_back(seg);
        // The hour comes after the segment that completes the first half, so count must be a
        // multiple of 2,000 for the sum to meet count / 2 exactly: with 52,000 it does at made =
        // 25,000.
        seconds += made + 1000 == count / 2 ? 3600 : 600;
    }
    return folders;
}

// Answers every question with consent at once, so a command goes straight on to its work without
// waiting for a user.
struct SettingsUi : RestructureUiI
{
    int ShowMessage(const std::wstring&, unsigned) override { return AppMessageBox::IdYes; }
    bool AskRebuildSettings() override { return true; }
};

// Sets up the Track menu over scripted answers and registers its commands with a frame, so the
// tests start a command by its id through the frame, with the selection taken from the document's
// state.
class LongTreeCommandsTest : public FileCommandsTest
{
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        files = std::make_unique<TracksFileUI>(fileUi, fileUi);
        menu = std::make_unique<TrackMenuUI>(*files, ui);
        menu->RegisterCommands(frame);
    }
    void TearDown() override
    {
        // The menu was built on *files, so it goes first, and both go before the base class closes
        // the document.
        menu.reset();
        files.reset();
        FileCommandsTest::TearDown();
    }

    static TrackTreeHolder& Holder() { return TrackTreeHolder::Instance(); }
    static std::vector<int> Files()
    {
        std::vector<int> ids;
        Holder().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
        return ids;
    }
    // Every file's state and modified flag.
    static std::vector<std::uint64_t> Document()
    {
        // Puts the state of all files into one flat list, so a single comparison finds a change in
        // any file, in their order or in a modified flag.
        std::vector<std::uint64_t> words;
        for (int file : Files()) {
            const std::vector<std::uint64_t> state = TrackStates::OfNode(Holder(), file);
            words.insert(words.end(), state.begin(), state.end());
            words.push_back(Holder().GetFileAttr(file)->modified);
        }
        return words;
    }
    // Routes the command with the ids selected; it must run on the worker.
    void RunOnWorker(unsigned command, const std::vector<int>& ids)
    {
        TracksStateHolderImpl::Instance().SetActiveTracks(ids, ids.front());
        frame.OnCommand(command);
        // The work must be long enough to be still pending here, hence the rides of 52,000 points.
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(BackgroundWork::Instance().IsBusy()) << command;
    }

    ScriptedFileUi fileUi;
    SettingsUi ui;
    MainFrameImpl frame;
    std::unique_ptr<TracksFileUI> files;
    std::unique_ptr<TrackMenuUI> menu;
};

}  // namespace

TEST_F(LongTreeCommandsTest, MergeOnTheWorkerGivesTheFileThePlainMergeGives)
{
    // The second ride runs 0.0001 degrees, about 11 m, north of the first, and the two make 52,000
    // points together.
    const std::vector<int> sources = {Open(LongRide(26000, 48)).file,
                                      Open(LongRide(26000, 48.0001)).file};
    // The expected file is built here directly from the same plan and builder, and enters the tree
    // as the third file; the command's own result then has to be the fourth.
    const std::wstring name = TrackNaming::MergedFileName(sources);
    const auto plan = MergeTracks(sources);
    TrackFileBuilder builder;
    ASSERT_TRUE(builder.SetTrackData(plan->merged, name) && builder.BuildTreeFromPlan(*plan));
    const int plain = files->AddFileToTree(*builder.GetReader(), *builder.GetDataSet(), name, 0);

    RunOnWorker(TrackMenuUI::CMD_MERGE, sources);
    EXPECT_EQ(Files().size(), 3u) << "nothing enters before the tick";
    // Wait also brings the finished result into the document: the file count goes from 3 to 4
    // across this call.
    BackgroundWork::Instance().Wait();
    ASSERT_EQ(Files().size(), 4u);
    const int merged = Files().back();
    EXPECT_EQ(Holder().GetFileAttr(merged)->modified, TrackFileAttr::NEVER_SAVED);
    EXPECT_EQ(RecordedEvents().focus.back(), merged);
    EXPECT_EQ(TrackStates::OfNode(Holder(), merged), TrackStates::OfNode(Holder(), plain));
}

TEST_F(LongTreeCommandsTest, ReverseOnTheWorkerTurnsEverySegmentAsAFullUpdateWould)
{
    const auto file = Open(LongRide(52000, 48));
    // Each segment turned round, its times mirrored within the file's span, and updated.
    const auto first = Holder().GetTrack(file.segments.front())->GetTrackData().points.front();
    const auto last = Holder().GetTrack(file.segments.back())->GetTrackData().points.back();
    // A time t becomes sum - t, which swaps the ends and keeps the span: in a file from 100 to 160
    // s the sum is 260, and a point at 110 s moves to 150 s.
    const double sum = first.time.GetAbsSeconds() + last.time.GetAbsSeconds();
    std::vector<std::vector<std::uint64_t>> turned;
    for (int segment : file.segments) {
        // Works on a copy of the segment's data, as the document's own must stay unturned for the
        // command.
        auto points = boost::make_shared<TrackData>(Holder().GetTrack(segment)->GetTrackData());
        // Mirrored times alone would run backwards; with the points reversed as well they rise
        // again.
        std::reverse(points->points.begin(), points->points.end());
        for (TrackPoint& point : points->points)
            point.time = Time::TimeSeconds(sum - point.time.GetAbsSeconds());
        Track track(points, 1, 1);
        track.Update(true);
        // Each segment goes in at the front, so the last one of the file comes first in the
        // expected order.
        turned.insert(turned.begin(), TrackStates::Of(track));
    }

    RunOnWorker(TrackMenuUI::CMD_REVERSE, {file.file});
    BackgroundWork::Instance().Wait();
    std::vector<int> segments;
    TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(file.file, segments);
    ASSERT_EQ(segments.size(), turned.size());
    for (size_t k = 0; k < segments.size(); ++k)
        EXPECT_EQ(TrackStates::Of(*Holder().GetTrack(segments[k])), turned[k]) << k;
    // The folders change places too: Evening, second when opened, now leads.
    const std::vector<int> folders =
        TrackTreeAlg(Holder().GetReader().get()).GetChildIds(file.file);
    EXPECT_EQ(Holder().GetReader()->GetNode(folders.front()).name, L"Evening");
    EXPECT_EQ(Holder().GetFileAttr(file.file)->modified, TrackFileAttr::CHANGED);
}

TEST_F(LongTreeCommandsTest, RestructureOnTheWorkerBuildsWhatTheBuilderBuilds)
{
    const auto file = Open(LongRide(52000, 48));
    const auto copy = Open(LongRide(52000, 48));
    TrackFileBuilder builder;
    ASSERT_TRUE(builder.LoadFromFile(copy.file, *Holder().GetReader(),
                                     *Holder().ShareDataSet(copy.file), false) &&
                builder.BuildTree());
    // The copy takes the builder's result as its content and so becomes the expected state for the
    // file that the command restructures.
    Holder().ReplaceContent(copy.file, *builder.GetReader(), *builder.GetDataSet());

    RunOnWorker(TrackMenuUI::CMD_RESTRUCTURE, {file.file});
    BackgroundWork::Instance().Wait();
    const std::vector<std::uint64_t> restructured = TrackStates::OfNode(Holder(), file.file);
    EXPECT_EQ(restructured, TrackStates::OfNode(Holder(), copy.file));
    // Equality alone would also hold if both ways gave a single folder, so the result must have
    // several.
    EXPECT_GT(TrackTreeAlg(Holder().GetReader().get()).GetChildIds(file.file).size(), 1u);
}

TEST_F(LongTreeCommandsTest, EscLeavesTheDocumentAsItWas)
{
    const int a = Open(LongRide(26000, 48)).file;
    const int b = Open(LongRide(26000, 48.0001)).file;
    // With both flags at UNCHANGED, a cancelled command that still marked a file would show in
    // Document().
    Holder().GetFileAttr(a)->modified = TrackFileAttr::UNCHANGED;
    Holder().GetFileAttr(b)->modified = TrackFileAttr::UNCHANGED;
    const std::vector<std::uint64_t> before = Document();
    // Clears what opening the files may have recorded, so the checks at the end see only the
    // commands' events.
    RecordedEvents().Clear();
    const struct
    {
        unsigned command;
        const wchar_t* name;
    } runs[] = {{TrackMenuUI::CMD_MERGE, L"Merge"},
                {TrackMenuUI::CMD_REVERSE, L"Reverse"},
                {TrackMenuUI::CMD_RESTRUCTURE, L"Restructure"}};
    // One snapshot serves all three runs, because each must leave the document exactly as the next
    // one expects to find it.
    for (const auto& run : runs) {
        RunOnWorker(run.command, {a, b});
        BackgroundWork::Instance().Cancel();
        // Cancel only asks the work to stop; the status text and the document are read once Wait
        // has seen it end.
        BackgroundWork::Instance().Wait();
        EXPECT_EQ(StatusNote::GetText(), std::wstring(run.name) + L" cancelled: nothing changed.");
        EXPECT_EQ(Document(), before) << run.command;
    }
    // Listeners must not have noticed anything either: no focus was moved and no tree change was
    // published in any of the runs.
    EXPECT_TRUE(RecordedEvents().focus.empty());
    EXPECT_FALSE(RecordedEvents().lastChange);
}
