// Restoring filtered points, shifting and resetting the times of a large file through the
// filter commands' routing: they run on the background work's worker, give to the bit what
// the plain operations give, and Esc leaves the document as it was.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/document/bus/StatusNote.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/TrackStates.h"
#include "app/document/tests/TreeOutline.h"
#include "app/filters/FilterUI.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "app/filters/uitest/tests/FilterCommandTesting.h"
#include "app/filters/uitest/tests/ScriptedFilterUi.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MainFrameImpl.h"
#include "core/TimeConv.h"
#include "testsupport/ManualClock.h"

using namespace TreeOutline;

namespace {

// Segments of 1,000 points a second apart and about 5 m, every 89th filtered; with untimed,
// ten points of the middle segment have no time.
std::vector<Folder> LongWalk(int count, bool untimed)
{
    Folder folder;
    for (int made = 0; made < count; made += 1000) {
        Seg seg;
        for (int i = 0; i < 1000; ++i) {
            // The gap takes ten points from the middle of the file: with a count of 52000, the
            // segment that starts at 26000 loses the times of points 26500 to 26509. Some segment
            // must start exactly at count / 2, so the count has to be an even number of thousands
            // for the gap to appear.
            const bool gap = untimed && made == count / 2 && i >= 500 && i < 510;
            // The quarter seconds make the steps uneven (0, 1.25, 2.5, 3), yet the times keep
            // rising, also from one segment to the next.
            seg.points.push_back(P{gap ? NO_TIME : made + i + 0.25 * (i % 3),
                                   11 + (made + i) * 7e-5, 48 + (i % 13) * 1e-5, i % 89 != 3});
        }
        folder.segments.push_back(seg);
    }
    return {folder};
}

TrackTreeHolder& Holder()
{
    return TrackTreeHolder::Instance();
}

std::vector<int> SegmentsOf(int file)
{
    std::vector<int> ids;
    TrackTreeAlg(Holder().GetReader().get()).GetSubsegmentIds(file, ids);
    return ids;
}

// What the commands did before they ran on the work, on the file itself.
void PlainRestore(int file, ScriptedFilterUi&)
{
    for (int segment : SegmentsOf(file))
        Holder().GetTrack(segment)->RestoreFilteredPoints();
}

void UpdateSegments(int file)
{
    // The shift and the reset write into the points through the file's own track, so its segments
    // are updated one by one afterwards.
    for (int segment : SegmentsOf(file))
        Holder().GetTrack(segment)->Update(true);
}

void PlainShift(int file, ScriptedFilterUi& ui)
{
    TrackDataI& points = Holder().GetTrack(file)->GetTrackDataI();
    // A copy, because the loop below also moves the first point.
    const Time from = points.GetTrackPoint(0).time;
    const Time proposed = Time::TimeSeconds(std::round(TimeConv::UtcToLocal(from).GetAbsSeconds()));
    // The shift is measured from the unrounded first time, so the rounding goes into it too. With
    // a first point at 10:00:00.4 UTC and one hour scripted, the proposal is 10:00:00 and every
    // timed point moves by 3599.6 s, which puts the first at 11:00:00.
    const TimeSpan shift = SetTimeValues::LocalToUtcSeconds(proposed + ui.shift) - from;
    for (int i = 0; i < points.GetPointCount(); ++i) {
        // Points without a time stay without one.
        if (!points.GetTrackPoint(i).time.IsNull())
            points.GetTrackPoint(i).time += shift;
    }
    UpdateSegments(file);
}

void PlainReset(int file, ScriptedFilterUi& ui)
{
    MakeResetTimeUi(Holder().GetTrack(file)->GetTrackDataI(), ui)->Run(true);
    UpdateSegments(file);
}

class LongFilterCommandsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FilterCommandTesting::SetUpSuite(); }

    void SetUp() override
    {
        // Shifting converts between local time and UTC, so a fixed zone keeps the results
        // independent of the machine; tzset makes the new value take effect.
        setenv("TZ", "UTC", 1);
        tzset();
        DocumentFixtures::CloseAll();
        m_ui = std::make_unique<FilterUI>(
            Holder(), TracksStateHolderImpl::Instance().GetTracksState(),
            GEventManagerImpl::Instance(), boost::make_shared<ManualClock>());
        m_ui->RegisterCommands(m_frame);
        m_ui->SetUi(&ui);
        // Message boxes are answered at once, as nobody is there to close them.
        AppMessageBox::SetHook([](const std::wstring&, unsigned) { return AppMessageBox::IdYes; });
        ui.shift = TimeSpan(1, 0, 0);
    }
    void TearDown() override
    {
        AppMessageBox::SetHook(nullptr);
        TracksStateHolderImpl::Instance().SetActiveTracks({}, -1);
        m_ui.reset();
        DocumentFixtures::CloseAll();
    }

    // Routes the command with the file selected; it must run on the worker.
    void RunOnWorker(unsigned command, int file)
    {
        TracksStateHolderImpl::Instance().SetActiveTracks({file}, file);
        m_frame.OnCommand(command);
        // Work still busy once the command has returned shows that it went to the worker, which
        // needs a file large enough. The assertion leaves only this function, so the caller goes
        // on after a failure.
        ASSERT_TRUE(BackgroundWork::Instance().IsBusy()) << command;
    }

    ScriptedFilterUi ui;
    MainFrameImpl m_frame;
    // Declared last and so destroyed first, since it is given both the frame and the scripted
    // dialogs.
    std::unique_ptr<FilterUI> m_ui;
};

}  // namespace

TEST_F(LongFilterCommandsTest, OnTheWorkerTheyGiveWhatThePlainOperationsGive)
{
    const struct
    {
        unsigned command;
        bool untimed;
        void (*plain)(int, ScriptedFilterUi&);
        size_t asked;  // the dialogs of the time reset
    } runs[] = {{FilterUI::CMD_RESTORE_FILTERED, false, PlainRestore, 0},
                {FilterUI::CMD_SHIFT_TIMES, false, PlainShift, 0},
                {FilterUI::CMD_RESET_TIMES, false, PlainReset, 0},
                {FilterUI::CMD_RESET_TIMES, true, PlainReset, 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.command + run.untimed);
        DocumentFixtures::CloseAll();
        // Two equal files: the command changes the first, the plain operation the second, and
        // their states are compared at the end.
        const int file = Open(LongWalk(52000, run.untimed)).file;
        const int plain = Open(LongWalk(52000, run.untimed)).file;
        // Cleared so that the CHANGED expected below can come only from the command.
        Holder().GetFileAttr(file)->modified = TrackFileAttr::UNCHANGED;
        run.plain(plain, ui);
        Holder().RelinkFiles({plain}, false);
        // Counted after the plain run, because the plain reset is given the same dialogs and its
        // questions must not count as the command's.
        const size_t asked = ui.asked.size();
        RunOnWorker(run.command, file);
        // The reset's dialog, answered at the first tick after, starts the reset anew.
        while (BackgroundWork::Instance().IsBusy())
            BackgroundWork::Instance().Wait();
        EXPECT_EQ(ui.asked.size() - asked, run.asked);
        EXPECT_EQ(TrackStates::OfNode(Holder(), file), TrackStates::OfNode(Holder(), plain));
        EXPECT_EQ(Holder().GetFileAttr(file)->modified, TrackFileAttr::CHANGED);
    }
}

TEST_F(LongFilterCommandsTest, EscLeavesTheDocumentAsItWas)
{
    const int file = Open(LongWalk(52000, true)).file;
    Holder().GetFileAttr(file)->modified = TrackFileAttr::UNCHANGED;
    const std::vector<std::uint64_t> before = TrackStates::OfNode(Holder(), file);
    // Zeroed after the file is open, so that only the commands' own notifications count.
    FilterCommandTesting::PointsChanged() = 0;
    for (unsigned command :
         {FilterUI::CMD_RESTORE_FILTERED, FilterUI::CMD_SHIFT_TIMES, FilterUI::CMD_RESET_TIMES}) {
        // One snapshot serves all three commands, as each must leave the file as the one before
        // found it.
        RunOnWorker(command, file);
        BackgroundWork::Instance().Cancel();
        BackgroundWork::Instance().Wait();
        EXPECT_EQ(StatusNote::GetText(),
                  FilterUI::CommandName(command) + L" cancelled: nothing changed.");
        EXPECT_EQ(TrackStates::OfNode(Holder(), file), before) << command;
    }
    // A reset of this file that runs to its end asks once, as the test above expects, so an empty
    // list shows that the cancelled one never reached its dialog.
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(Holder().GetFileAttr(file)->modified, TrackFileAttr::UNCHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 0);
}
