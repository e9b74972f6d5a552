// The filter commands that ask through dialogs: by value, stops, shift and reset of times, run
// on the program's document with the dialogs and message boxes answered by script.
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/filters/FilterReasonTable.h"
#include "app/filters/FilterUI.h"
#include "app/filters/uitest/tests/FilterCommandTesting.h"
#include "app/filters/uitest/tests/ScriptedFilterUi.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MainFrameImpl.h"
#include "testsupport/ManualClock.h"

using namespace DocumentFixtures;

namespace {

// Points 5 m and a second apart eastwards along 48.1 N; seconds 0 leave a point untimed.
TrackPoint At(double metres, double seconds)
{
    // Dividing by 74300 turns metres into degrees of longitude at this latitude, so 150 m becomes
    // about 0.00202 degrees east of 11.5.
    return TrackMaker::Point(11.5 + metres / 74300.0, 48.1, seconds);
}

// One file of one folder of segments of the given points.
boost::shared_ptr<SourceFile> FileOf(const std::vector<std::vector<TrackPoint>>& segments)
{
    // The tree and the points are kept apart: the creator gives out the node ids, and the points
    // are stored under their segment's id. An empty inner vector still makes a segment.
    auto source = boost::make_shared<SourceFile>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = source->tree.GetCreator();
    source->file = creator->AddFile(TrackInfo::WholeFile());
    const int folder = creator->AddFolder(TrackInfo::Folder(), source->file, -1);
    for (const std::vector<TrackPoint>& points : segments) {
        const int segment = creator->AddSegment(TrackInfo::Segment(), folder, -1);
        source->data->Add(segment, TrackMaker::Data(points));
    }
    return source;
}

// Point i lies 5 * i metres east at firstSecond + i, so Walk(3, 100) gives 0, 5 and 10 m at
// seconds 100, 101 and 102. The default start is 1 because second 0 would leave the first point
// untimed.
std::vector<TrackPoint> Walk(int count, double firstSecond = 1)
{
    std::vector<TrackPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(At(5 * i, firstSecond + i));
    return points;
}

// Moving at 5 m/s, standing with jitter for 30 s, moving on.
std::vector<TrackPoint> RideWithStop()
{
    // The ride has 90 points: 0 to 145 m at seconds 1 to 30, then 30 points around 150 m at
    // seconds 31 to 60, then 155 to 300 m at seconds 61 to 90. Times stay a second apart across
    // the joins.
    std::vector<TrackPoint> points = Walk(30);
    const double jitter[] = {3, -2, 4, -3, 1, -4, 2, -1, 3, -3};
    for (int i = 0; i < 30; ++i) {
        points.push_back(At(150 + jitter[i % 10], 31 + i));
        // The north offset reads the same table three entries further on, so for i = 0 the point
        // is 3 m east and 3 m south of the 150 m mark. A degree of latitude is taken as 111111.1
        // m.
        points.back().position.y += jitter[(i + 3) % 10] / 111111.1;
    }
    for (int i = 0; i < 30; ++i)
        points.push_back(At(155 + 5 * i, 61 + i));
    return points;
}

// Runs the commands of a FilterUI on the program's single document. Both ways a command can ask
// are answered here: dialogs by ui, message boxes by the hook, which returns answer. A test sets
// these before Run and then reads boxes, ui and the document.
class FilterCommandsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FilterCommandTesting::SetUpSuite(); }

    void SetUp() override
    {
        // The document, the recorded events and the change counter outlive a test, so what an
        // earlier one left in them is cleared here.
        CloseAll();
        RecordedEvents().Clear();
        // The manual clock stands still unless it is advanced, which no test of this fixture does;
        // that is why a report can be compared with "Time: 0 ms."
        m_ui = std::make_unique<FilterUI>(
            TrackTreeHolder::Instance(), TracksStateHolderImpl::Instance().GetTracksState(),
            GEventManagerImpl::Instance(), boost::make_shared<ManualClock>());
        m_ui->RegisterCommands(m_frame);
        m_ui->SetUi(&ui);
        ui.adder = [this](const TrackTreeReaderI& reader, const TrackDataSetI& data,
                          const std::wstring& name) {
            return m_files.AddFileToTree(reader, data, name, 0);
        };
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            boxes.push_back(text);
            styles.push_back(style);
            return answer;
        });
        FilterCommandTesting::PointsChanged() = 0;
    }

    void TearDown() override
    {
        // The hook captures this, so it must go before the fixture does; a box shown later would
        // call into a destroyed object.
        AppMessageBox::SetHook(nullptr);
        Select({});
        CloseAll();
    }

    static void Select(const std::vector<int>& ids, int current = -1)
    {
        TracksStateHolderImpl::Instance().SetActiveTracks(ids, current >= 0  ? current
                                                               : ids.empty() ? -1
                                                                             : ids.front());
    }
    // The tests read results straight after Run, so it has to come back with the command's
    // background work done. The test of cancelling goes round it for this reason.
    void Run(unsigned id) { FilterCommandTesting::RunCommand(m_frame, id); }
    static boost::shared_ptr<TrackI> Track(int id)
    {
        return TrackTreeHolder::Instance().GetTrack(id);
    }
    static TrackPoint PointOf(int id, int index)
    {
        TrackPoint point;
        Track(id)->GetPoint(index, point);
        return point;
    }
    static int Modified(int file)
    {
        return TrackTreeHolder::Instance().GetFileAttr(file)->modified;
    }
    static std::vector<int> Files()
    {
        std::vector<int> files;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
        return files;
    }

    ScriptedFilterUi ui;
    std::vector<std::wstring> boxes;
    std::vector<unsigned> styles;
    int answer = AppMessageBox::IdYes;
    ScriptedFileUi m_fileUi;
    TracksFileUI m_files{m_fileUi, m_fileUi};
    MainFrameImpl m_frame;
    // Declared last on purpose of order: members are destroyed in reverse, so this goes first,
    // while the frame it registered on and the ui it was given still exist.
    std::unique_ptr<FilterUI> m_ui;
};

}  // namespace

TEST_F(FilterCommandsTest, ByValueRegistersEachRowAndTheFirstRejectingOneWins)
{
    std::vector<TrackPoint> points = Walk(12);
    // Neighbours are a second apart, so 300 m north means about 300 m/s or 1080 km/h here: below
    // the first row's 5000 and above the second's 50. The rest of the walk does 5 m/s, which is 18
    // km/h.
    points[6].position.y += 300 / 111111.1;
    const MergedFile merged = OpenAndAnnounce(*FileOf({points}));
    const MergedFile other = OpenAndAnnounce(*FileOf({Walk(8)}));
    Select({merged.file});
    ui.valueOk = false;
    Run(FilterUI::CMD_BY_VALUE);
    EXPECT_TRUE(boxes.empty());
    ui.valueOk = true;
    ui.filters = {{FilterReason::HIGH_SPEED, L"Speed >5000 km/h", 5000},
                  {FilterReason::HIGH_SPEED, L"Speed >50 km/h", 50}};
    Run(FilterUI::CMD_BY_VALUE);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"1 point marked as filtered.\nTime: 0 ms."});
    EXPECT_EQ(PointOf(merged.file, 6).GetFilterReason(), 207);
    // Looking the reason up by its number gives the second row's text, so a point tells which row
    // rejected it even though both rows were given as HIGH_SPEED.
    EXPECT_EQ(m_ui->GetReasonTable()->GetReasonText(207).name, L"Speed >50 km/h");
    EXPECT_EQ(Track(merged.file)->GetNav().GetValidCount(), 11);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(Modified(other.file), TrackFileAttr::UNCHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 1);
}

TEST_F(FilterCommandsTest, StopsAddFourFilesAndMarkTheJitter)
{
    const MergedFile merged = OpenAndAnnounce(*FileOf({RideWithStop()}));
    RecordedEvents().Clear();
    // Two selected ids are refused even though one lies inside the other: nothing is added and, as
    // the check on boxes further down shows, nothing is said.
    Select({merged.file, merged.segments[0]});
    Run(FilterUI::CMD_STOPS);
    EXPECT_TRUE(ui.added.empty());
    Select({merged.file});
    Run(FilterUI::CMD_STOPS);
    EXPECT_EQ(ui.added,
              (std::vector<std::wstring>{L"Shadow_M", L"Shadow_M_multi", L"Detailed", L"Rare"}));
    const std::vector<int> files = Files();
    ASSERT_EQ(files.size(), 5u);
    for (int file : files) {
        if (file == merged.file)
            continue;
        const auto attr = TrackTreeHolder::Instance().GetFileAttr(file);
        EXPECT_EQ(attr->fileType, 5);
        EXPECT_EQ(attr->modified, TrackFileAttr::NEVER_SAVED);
        EXPECT_GT(Track(file)->GetPointCount(), 0);
    }
    EXPECT_EQ(RecordedEvents().focus.size(), 4u);
    EXPECT_TRUE(boxes.empty());
    const int valid = Track(merged.file)->GetNav().GetValidCount();
    // The ride has 90 points, so fewer valid ones means that some were marked. The file has one
    // segment, so both must give the same count.
    EXPECT_LT(valid, 90);
    EXPECT_EQ(Track(merged.segments[0])->GetNav().GetValidCount(), valid);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 1);
}

TEST_F(FilterCommandsTest, StopsOfSmallTracks)
{
    // Four points are enough for three of the files but not for Shadow_M_multi. None of them is
    // marked, so the source stays unchanged although files were made from it.
    const MergedFile four = OpenAndAnnounce(*FileOf({Walk(4)}));
    Select({four.file});
    Run(FilterUI::CMD_STOPS);
    EXPECT_EQ(ui.added, (std::vector<std::wstring>{L"Shadow_M", L"Detailed", L"Rare"}));
    EXPECT_EQ(Modified(four.file), TrackFileAttr::UNCHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 0);
    std::vector<TrackPoint> invalid = Walk(2);
    for (TrackPoint& point : invalid)
        point.SetFilterReason(FilterReason::SPIKE);
    const MergedFile none = OpenAndAnnounce(*FileOf({invalid}));
    ui.added.clear();
    Select({none.file});
    Run(FilterUI::CMD_STOPS);
    EXPECT_TRUE(ui.added.empty());
    // These are the two files opened here and the three made from the first; the track without a
    // valid point gave none.
    EXPECT_EQ(Files().size(), 5u);
}

TEST_F(FilterCommandsTest, ACancelledSearchLeavesEveryPointAsItWas)
{
    // A ride with spikes and a stop, in which each of these filters finds points.
    std::vector<TrackPoint> points = RideWithStop();
    for (int i : {10, 40, 70})
        points[i].position.y += 400 / 111111.1;
    const MergedFile merged = OpenAndAnnounce(*FileOf({points}));
    const auto statuses = [&] {
        std::vector<std::pair<unsigned, int>> all;
        for (int i = 0; i < Track(merged.file)->GetPointCount(); ++i) {
            // Reason and validity share one number, reason r giving 2r + 1 for a valid point and
            // 2r for an invalid one, so a change in either shows. The penalty is compared beside
            // it.
            const TrackPoint point = PointOf(merged.file, i);
            all.emplace_back(point.GetFilterReason() * 2 + point.IsValid(), point.GetPenalty());
        }
        return all;
    };
    const auto before = statuses();
    ui.filters = {{FilterReason::HIGH_SPEED, L"Speed >50 km/h", 50}};
    Select({merged.file});
    RecordedEvents().Clear();
    for (unsigned command :
         {FilterUI::CMD_BY_VALUE, FilterUI::CMD_SPIKES, FilterUI::CMD_LOCAL, FilterUI::CMD_STOPS}) {
        // The command goes to the frame directly to catch it while its work still runs. Wait must
        // follow Cancel, as the points may be compared only once the work has ended.
        m_frame.OnCommand(command);
        EXPECT_TRUE(BackgroundWork::Instance().IsBusy()) << command;
        BackgroundWork::Instance().Cancel();
        BackgroundWork::Instance().Wait();
        EXPECT_EQ(statuses(), before) << command;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(ui.added.empty());
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::UNCHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 0);
    EXPECT_TRUE(RecordedEvents().focus.empty());
    // Not cancelled, each of them marks points.
    for (unsigned command : {FilterUI::CMD_SPIKES, FilterUI::CMD_LOCAL}) {
        // Restoring first clears the marks of the command before, so a difference from last comes
        // from this command alone. These runs prove that the points hold something to find,
        // without which the cancelled runs would show little.
        Run(FilterUI::CMD_RESTORE_FILTERED);
        const auto last = statuses();
        Run(command);
        EXPECT_NE(statuses(), last) << command;
    }
}

TEST_F(FilterCommandsTest, ShiftMovesEveryTimedPointFromTheFirstTimedOne)
{
    // The zone is a setting of the whole process, taken over by tzset. UTC makes local time equal
    // to the stored one, so the start shown can be compared with a point's own time. The zone is
    // removed again at the end.
    setenv("TZ", "UTC", 1);
    tzset();
    std::vector<TrackPoint> first = Walk(3, 100), second = Walk(3, 200);
    // The walks start at seconds 100 and 200. With the first point untimed the proposed start is
    // that of index 1, second 101, and index 5 is the point of second 202.
    first[0].time = Time();
    const MergedFile merged = OpenAndAnnounce(*FileOf({first, second}));
    Select({merged.file});
    ui.shift = TimeSpan::FromSeconds(86400);
    Run(FilterUI::CMD_SHIFT_TIMES);
    EXPECT_EQ(ui.shownStart, TrackMaker::At(101));
    EXPECT_TRUE(PointOf(merged.file, 0).time.IsNull());
    EXPECT_EQ(PointOf(merged.file, 1).time, TrackMaker::At(101 + 86400));
    EXPECT_EQ(PointOf(merged.file, 5).time, TrackMaker::At(202 + 86400));
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 1);
    EXPECT_TRUE(boxes.empty());
    unsetenv("TZ");
    tzset();
}

TEST_F(FilterCommandsTest, ShiftConfirmedAsProposedMovesNothing)
{
    setenv("TZ", "UTC", 1);
    tzset();
    // Times with fractions, as a logger writes them: the dialog proposes the nearest second.
    const MergedFile merged = OpenAndAnnounce(*FileOf({Walk(3, 100.836)}));
    Select({merged.file});
    ui.shift = TimeSpan();
    Run(FilterUI::CMD_SHIFT_TIMES);
    EXPECT_EQ(ui.shownStart, TrackMaker::At(101));
    // The shift counts from the rounded start. Taken from the first point's own 100.836 to the
    // confirmed 101 it would move the points by 0.164 s, so exact equality is asked here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PointOf(merged.file, i).time, TrackMaker::At(100.836 + i)) << i;
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::UNCHANGED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 0);
    // A start a second later moves every time by a second, its fraction kept.
    ui.shift = TimeSpan::FromSeconds(1);
    Run(FilterUI::CMD_SHIFT_TIMES);
    EXPECT_NEAR((PointOf(merged.file, 0).time - TrackMaker::At(101.836)).GetInSeconds(), 0, 1e-3);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    unsetenv("TZ");
    tzset();
}

TEST_F(FilterCommandsTest, ShiftThereAndBackGivesEveryTimeBack)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Each time moved by the first time's fraction of a second on the way back.
    for (double fraction : {0.164, 0.455, 0.621}) {
        // SetUp runs once per test, so the document is cleared here for each fraction. They lie on
        // both sides of a half: 100.164 and 100.455 are nearest to 100, 100.621 to 101.
        CloseAll();
        const std::vector<TrackPoint> walk = Walk(4, 100 + fraction);
        const MergedFile merged = OpenAndAnnounce(*FileOf({walk}));
        Select({merged.file});
        for (double hours : {1.0, -1.0}) {
            ui.shift = TimeSpan::FromSeconds(hours * 3600);
            Run(FilterUI::CMD_SHIFT_TIMES);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR((PointOf(merged.file, i).time - walk[i].time).GetInSeconds(), 0, 1e-3)
                << fraction << " point " << i;
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(FilterCommandsTest, ShiftAndResetRefuseWhatTheyCannotWorkOn)
{
    std::vector<TrackPoint> untimed = Walk(3);
    for (TrackPoint& point : untimed)
        point.time = Time();
    const MergedFile merged = OpenAndAnnounce(*FileOf({Walk(3)}));
    const MergedFile bare = OpenAndAnnounce(*FileOf({untimed}));
    const MergedFile empty = OpenAndAnnounce(*FileOf({{}}));
    const struct
    {
        std::vector<int> selection;
        unsigned command;
        std::wstring text;
        unsigned style;
    } cases[] = {
        {{merged.segments[0]},
         FilterUI::CMD_SHIFT_TIMES,
         L"Please select a single file in the Tracks list.",
         AppMessageBox::Ok},
        {{merged.file, bare.file},
         FilterUI::CMD_SHIFT_TIMES,
         L"Please select a single file in the Tracks list.",
         AppMessageBox::Ok},
        {{empty.file}, FilterUI::CMD_SHIFT_TIMES, L"The track does not contain any points.", 48},
        {{bare.file},
         FilterUI::CMD_SHIFT_TIMES,
         L"The command is not applicable to this track.",
         48},
        {{empty.file}, FilterUI::CMD_RESET_TIMES, L"The track does not contain any points.", 48},
    };
    for (const auto& c : cases) {
        boxes.clear();
        styles.clear();
        Select(c.selection);
        Run(c.command);
        EXPECT_EQ(boxes, std::vector<std::wstring>{c.text}) << c.command;
        EXPECT_EQ(styles, std::vector<unsigned>{c.style}) << c.command;
    }
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 0);
    // The selection and its points are checked before a dialog opens, so in none of the cases was
    // the user asked for anything.
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(Modified(bare.file), TrackFileAttr::UNCHANGED);
}

TEST_F(FilterCommandsTest, ResetSpreadsTimesOnAFileAndOnAFolder)
{
    std::vector<TrackPoint> uneven = {At(0, 10), At(5, 11), At(30, 12)};
    const std::vector<TrackPoint> rest = {At(35, 13), At(40, 50)};
    for (bool onFolder : {false, true}) {
        CloseAll();
        const MergedFile merged = OpenAndAnnounce(*FileOf({uneven, rest}));
        const int node = onFolder ? merged.folders[0] : merged.file;
        Select({node});
        // With the answer No the uneven times stay: index 1 keeps second 11, where the reset would
        // give 15.
        answer = AppMessageBox::IdNo;
        Run(FilterUI::CMD_RESET_TIMES);
        EXPECT_EQ(PointOf(node, 1).time, TrackMaker::At(11));
        answer = AppMessageBox::IdYes;
        boxes.clear();
        styles.clear();
        Run(FilterUI::CMD_RESET_TIMES);
        EXPECT_EQ(styles, std::vector<unsigned>{AppMessageBox::YesNo});
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(ui.asked.empty());
        // 40 m in 40 s: a second a metre, the ends kept.
        const double expected[] = {10, 15, 40, 45, 50};
        for (int i = 0; i < 5; ++i) {
            const TrackPoint point = PointOf(node, i);
            // TrackMaker counts from a base of 3.8e9 seconds, so the difference gives the seconds
            // used above: index 2 lies 30 m on and moves from second 12 to 40.
            EXPECT_NEAR((point.time - Time::TimeSeconds(3.8e9)).GetInSeconds(), expected[i], 0.05)
                << i;
            // The three points between the ends carry the mark of an assigned time; the ends kept
            // their own time and do not.
            EXPECT_EQ(point.IsInMode(TrackPointStatus::MODE_TIME_ASSIGNED), i != 0 && i != 4) << i;
        }
        EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
        EXPECT_EQ(Track(merged.segments[1])->GetPointCount(), 2);
    }
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 2);
}

TEST_F(FilterCommandsTest, ResetOfSegmentsStoredNewestFirstIsThatOfTheRideOldestFirst)
{
    // Three rides of four fixes 5 s and 5 m apart, ten minutes and 100 m after each other.
    std::vector<std::vector<TrackPoint>> rides;
    for (int ride = 0; ride < 3; ++ride) {
        std::vector<TrackPoint> points;
        for (int i = 0; i < 4; ++i)
            points.push_back(At(100 * ride + 5 * i, 600 * ride + 5 * i + 1));
        rides.push_back(points);
    }
    const auto timesAfterReset = [&](const std::vector<std::vector<TrackPoint>>& stored) {
        CloseAll();
        const MergedFile merged = OpenAndAnnounce(*FileOf(stored));
        Select({merged.file});
        Run(FilterUI::CMD_RESET_TIMES);
        std::map<double, Time> byPlace;
        for (int i = 0; i < 12; ++i) {
            const TrackPoint point = PointOf(merged.file, i);
            // An index means another point when the segments are stored in another order, so the
            // times are keyed by longitude. The twelve longitudes differ and come from the same
            // doubles in both runs, so the maps can be compared exactly.
            byPlace[point.position.x] = point.time;
        }
        return byPlace;
    };
    const auto oldestFirst = timesAfterReset(rides);
    const auto newestFirst = timesAfterReset({rides[2], rides[1], rides[0]});
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(newestFirst, oldestFirst);
    // The start and the end are kept, the times between spread at the ride's speed.
    EXPECT_EQ(oldestFirst.begin()->second, TrackMaker::At(1));
    EXPECT_EQ(oldestFirst.rbegin()->second, TrackMaker::At(1216));
    // 1215 s over 215 m is about 5.65 s a metre. The fix at 100 m thus ends up near 565 s after
    // the start, though it was made 600 s after it: the pauses are spread over the distance too.
    const double secondsPerMetre = 1215.0 / 215;
    for (const auto& place : oldestFirst)
        EXPECT_NEAR((place.second - TrackMaker::At(1)).GetInSeconds(),
                    (place.first - 11.5) * 74300.0 * secondsPerMetre, 0.5);
}
