// The filter commands through the main frame's routing, on the program's document, with the
// message boxes answered by script.
#include "app/filters/FilterUI.h"

#include <gtest/gtest.h>

#include "app/document/bus/GEventTypes.h"
#include "app/document/model/FilterReasons.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/filters/FilterReasonTable.h"
#include "app/filters/uitest/tests/FilterCommandTesting.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameImpl.h"
#include "core/Locale.h"
#include "testsupport/ManualClock.h"

using namespace DocumentFixtures;

namespace {

// A ManualClock that moves on by a step every time it is read.
class SteppingClock : public ManualClock
{
public:
    SteppingClock(double start, double step) : ManualClock(start), m_step(step) {}

    // A reading returns the time first and moves on afterwards, so two readings in a row differ by
    // exactly one step. The cast is needed because Now is const in the base; it is well defined as
    // long as the clock object itself is not created const.
    double Now() const override
    {
        const double now = ManualClock::Now();
        const_cast<SteppingClock*>(this)->Advance(m_step);
        return now;
    }

private:
    double m_step;
};

// Points 50 m and 10 s apart eastwards, four to a segment, two segments to a folder.
std::vector<TrackPoint> Way(int first, int count)
{
    std::vector<TrackPoint> points;
    // The index sets place and time together: point k lies 50 * k metres on at second 10 + 10 * k,
    // a speed of 5 m/s.
    for (int k = first; k < first + count; ++k)
        points.push_back(TrackMaker::Point(11.5 + k * 50 / 74300.0, 48.1, 10 + 10 * k));
    return points;
}

TrackPoint Moved(const TrackPoint& point, double northMetres)
{
    // The time stays, so a move turns into speed: 2000 m off within the 10 s between points is
    // about 200 m/s.
    TrackPoint moved = point;
    moved.position.y += northMetres / 111111.1;
    return moved;
}

// One file of two folders of two segments of four points each; change may move points, by
// their index in the whole file.
boost::shared_ptr<SourceFile> Ride(const std::function<void(std::vector<TrackPoint>&)>& change)
{
    std::vector<TrackPoint> all = Way(0, 16);
    change(all);
    auto source = boost::make_shared<SourceFile>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = source->tree.GetCreator();
    source->file = creator->AddFile(TrackInfo::WholeFile());
    for (int folder = 0; folder < 2; ++folder) {
        const int folderId = creator->AddFolder(TrackInfo::Folder(), source->file, -1);
        for (int k = 0; k < 2; ++k) {
            const int segment = creator->AddSegment(TrackInfo::Segment(), folderId, -1);
            // Four points are taken from (folder * 2 + k) * 4 on, so the first segment of the
            // second folder gets points 8 to 11.
            const auto begin = all.begin() + (folder * 2 + k) * 4;
            source->data->Add(segment, TrackMaker::Data(std::vector<TrackPoint>(begin, begin + 4)));
        }
    }
    return source;
}

// Runs the commands with no ui set on the FilterUI, so those that need a dialog's answer have no
// one to ask. Message boxes are recorded by the hook, which also demands the information style of
// each.
class FilterUITest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FilterCommandTesting::SetUpSuite(); }

    void SetUp() override
    {
        CloseAll();
        Use(boost::make_shared<ManualClock>());
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            boxes.push_back(text);
            EXPECT_EQ(style, AppMessageBox::IconInformation);
            return AppMessageBox::IdOk;
        });
        FilterCommandTesting::PointsChanged() = 0;
    }

    void TearDown() override
    {
        AppMessageBox::SetHook(nullptr);
        Select({});
        CloseAll();
    }

    void Use(const boost::shared_ptr<MonotonicClock>& clock)
    {
        // The clock is handed over when the FilterUI is made, so another clock means a new
        // FilterUI, and a new frame to register its commands on. A test may call this again after
        // SetUp.
        m_frame = std::make_unique<MainFrameImpl>();
        m_ui = std::make_unique<FilterUI>(TrackTreeHolder::Instance(),
                                          TracksStateHolderImpl::Instance().GetTracksState(),
                                          GEventManagerImpl::Instance(), clock);
        m_ui->RegisterCommands(*m_frame);
    }

    static void Select(const std::vector<int>& ids)
    {
        TracksStateHolderImpl::Instance().SetActiveTracks(ids, ids.empty() ? -1 : ids.front());
    }

    void Run(unsigned id) { FilterCommandTesting::RunCommand(*m_frame, id); }

    static int Modified(int file)
    {
        return TrackTreeHolder::Instance().GetFileAttr(file)->modified;
    }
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

    // The file's composite agrees with its segments.
    static void ExpectFresh(const MergedFile& merged)
    {
        // The file's counts are compared with sums taken from the segments one by one; counts the
        // file had kept from before a command would differ here.
        int valid = 0, points = 0;
        for (int segment : merged.segments) {
            valid += Track(segment)->GetNav().GetValidCount();
            points += Track(segment)->GetPointCount();
        }
        EXPECT_EQ(Track(merged.file)->GetNav().GetValidCount(), valid);
        EXPECT_EQ(Track(merged.file)->GetPointCount(), points);
    }

    std::vector<std::wstring> boxes;
    std::unique_ptr<MainFrameImpl> m_frame;
    std::unique_ptr<FilterUI> m_ui;
};

}  // namespace

TEST_F(FilterUITest, SpikesRunOnEachSegmentOfTheSelectedFile)
{
    // A spike inside segment 3 and one at the end of segment 2, which only a run over the
    // file as one sequence could see as a middle point.
    const auto source = Ride([](std::vector<TrackPoint>& all) {
        // Index 9 is the second point of the segment of 8 to 11 and has a neighbour on both sides.
        // Index 7 ends the segment of 4 to 7; the next point, 8, belongs to another segment, so 7
        // stays valid.
        all[9] = Moved(all[9], 2000);
        all[7] = Moved(all[7], 2000);
    });
    const MergedFile merged = OpenAndAnnounce(*source);
    const MergedFile other = OpenAndAnnounce(*Ride([](std::vector<TrackPoint>&) {}));
    Select({merged.file});
    Run(FilterUI::CMD_SPIKES);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"1 point marked as filtered.\nTime: 0 ms."});
    EXPECT_EQ(PointOf(merged.file, 9).GetFilterReason(), FilterReason::SPIKE);
    EXPECT_TRUE(PointOf(merged.file, 7).IsValid());
    // The change is announced once for the whole run, though it goes through four segments.
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 1);
    ExpectFresh(merged);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    EXPECT_EQ(Modified(other.file), TrackFileAttr::UNCHANGED);
}

TEST_F(FilterUITest, LocalInconsistenciesRunOnceOnTheTopNode)
{
    // 60 m off a way of 50 m steps: plain kinematics, but clear to the scoring, which needs
    // more points than one segment holds.
    const auto moved = [](std::vector<TrackPoint>& all) { all[5] = Moved(all[5], 60); };
    const MergedFile merged = OpenAndAnnounce(*Ride(moved));
    Select({merged.segments[1]});
    Run(FilterUI::CMD_LOCAL);
    EXPECT_EQ(boxes.back(), L"0 points marked as filtered.\nTime: 0 ms.");
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::UNCHANGED);

    // The segment lies within the file, so the search runs on the file alone, where 16 points are
    // enough to score.
    Select({merged.file, merged.segments[1]});
    Run(FilterUI::CMD_LOCAL);
    EXPECT_EQ(boxes.back(), L"1 point marked as filtered.\nTime: 0 ms.");
    EXPECT_FALSE(PointOf(merged.file, 5).IsValid());
    EXPECT_GE(PointOf(merged.file, 5).GetFilterReason() % 100, FilterReason::FIRST_SCORED);
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 2);
    ExpectFresh(merged);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
}

TEST_F(FilterUITest, ReportTexts)
{
    // The filters only mark; the counts are in the locale's integers, as the panes show them.
    const struct
    {
        const char* locale;
        FilterUI::Outcome outcome;
        int count;
        unsigned ms;
        const wchar_t* text;
    } rows[] = {
        {"C", FilterUI::MARKED, 0, 0, L"0 points marked as filtered.\nTime: 0 ms."},
        {"C", FilterUI::MARKED, 1, 7, L"1 point marked as filtered.\nTime: 7 ms."},
        {"en_US", FilterUI::MARKED, 429350, 1500,
         L"429,350 points marked as filtered.\nTime: 1,500 ms."},
        {"de_DE", FilterUI::MARKED, 1234, 56, L"1.234 points marked as filtered.\nTime: 56 ms."},
        {"en_US", FilterUI::DELETED, 1, 0, L"1 filtered point deleted.\nTime: 0 ms."},
        {"en_US", FilterUI::DELETED, 24000, 3, L"24,000 filtered points deleted.\nTime: 3 ms."},
    };
    for (const auto& row : rows) {
        Locale::Initialize(row.locale);
        EXPECT_EQ(FilterUI::ReportText(row.outcome, row.count, row.ms), row.text) << row.locale;
    }
    // The locale is shared by the process, so the default has to be back before the run below and
    // before other tests.
    Locale::Initialize();
    // A run that takes 250 ms, across the wrap of the millisecond counter.
    Use(boost::make_shared<SteppingClock>(4294967.2, 0.25));
    const MergedFile merged = OpenAndAnnounce(*Ride([](std::vector<TrackPoint>&) {}));
    Select({merged.file});
    Run(FilterUI::CMD_DELETE_FILTERED);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"0 filtered points deleted.\nTime: 250 ms."});
}

TEST_F(FilterUITest, RestoreThenDeleteRemovesWhatTheTimeCheckMarksAgain)
{
    const auto source = Ride([](std::vector<TrackPoint>& all) {
        all[1].SetFilterReason(FilterReason::SPIKE);
        all[2].time = Time();       // no time
        all[6].time = all[4].time;  // out of order
        all[13].SetFilterReason(FilterReason::HIGH_SPEED);
    });
    const MergedFile merged = OpenAndAnnounce(*source);
    Select({merged.file});
    // Besides the two points marked by hand, index 2 without a time and index 6, set to second 50
    // after a point of second 60, are invalid once the file is open, which leaves 12 of 16.
    ASSERT_EQ(Track(merged.file)->GetNav().GetValidCount(), 12);
    Run(FilterUI::CMD_RESTORE_FILTERED);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 1);
    // Restoring brings back the points marked SPIKE and HIGH_SPEED, while 2 and 6 are marked again
    // for their times. So 14 are valid, and those two are what the delete then removes.
    EXPECT_EQ(Track(merged.file)->GetNav().GetValidCount(), 14);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    ExpectFresh(merged);
    Run(FilterUI::CMD_DELETE_FILTERED);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"2 filtered points deleted.\nTime: 0 ms."});
    EXPECT_EQ(Track(merged.file)->GetPointCount(), 14);
    EXPECT_EQ(Track(merged.file)->GetNav().GetFilteredCount(), 0);
    ExpectFresh(merged);
}

TEST_F(FilterUITest, FileNeverSavedStaysSo)
{
    const MergedFile merged =
        OpenAndAnnounce(*Ride([](std::vector<TrackPoint>& all) { all[9] = Moved(all[9], 2000); }));
    // A file that has not been saved yet must not drop to CHANGED when its points change. The
    // command runs on the segment that holds point 9, and the state checked afterwards is that of
    // the file above it.
    TrackTreeHolder::Instance().GetFileAttr(merged.file)->modified = TrackFileAttr::NEVER_SAVED;
    Select({merged.segments[2]});
    Run(FilterUI::CMD_SPIKES);
    EXPECT_EQ(boxes.back(), L"1 point marked as filtered.\nTime: 0 ms.");
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::NEVER_SAVED);
}

TEST_F(FilterUITest, CommandStatesFollowTheSelection)
{
    const MergedFile merged = OpenAndAnnounce(*Ride([](std::vector<TrackPoint>&) {}));
    const auto enabled = [this](unsigned id) {
        CmdUI state(id);
        m_frame->OnCommandUI(&state);
        return state.IsEnabled();
    };
    Select({merged.segments[0]});
    // The range is enabled as a whole, ids without a command included.
    for (unsigned id = FilterUI::FIRST_COMMAND; id <= FilterUI::LAST_COMMAND; ++id)
        EXPECT_TRUE(enabled(id)) << id;
    // Ids without a command do nothing, and so do the commands that ask when there is no one
    // to ask.
    const unsigned quiet[] = {FilterUI::FIRST_COMMAND,   FilterUI::CMD_BY_VALUE,
                              FilterUI::CMD_STOPS,       FilterUI::CMD_SHIFT_TIMES,
                              FilterUI::CMD_RESET_TIMES, 32950,
                              FilterUI::LAST_COMMAND};
    for (unsigned id : quiet)
        Run(id);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilterCommandTesting::PointsChanged(), 0);
    Select({});
    for (unsigned id = FilterUI::FIRST_COMMAND; id <= FilterUI::LAST_COMMAND; ++id)
        EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(FilterUITest, DeletingPointsWithoutFixEmptiesSegmentsOfTheSample)
{
    const MergedFile merged = OpenAndAnnounce(*LoadSample("mtk_logger.gpx"));
    Select({merged.file});
    Run(FilterUI::CMD_DELETE_FILTERED);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"14 filtered points deleted.\nTime: 0 ms."});
    int empty = 0;
    // A segment whose points are all deleted stays in the tree with a count of zero, and the
    // comparison adds 1 for it. The file's totals must still agree with its segments then.
    for (int segment : merged.segments)
        empty += Track(segment)->GetPointCount() == 0;
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(Modified(merged.file), TrackFileAttr::CHANGED);
    ExpectFresh(merged);
}

TEST_F(FilterUITest, OneReasonTableShared)
{
    const boost::shared_ptr<FilterReasonTable> table = m_ui->GetReasonTable();
    EXPECT_EQ(table, m_ui->GetReasonTable());
    // With the FilterUI gone the local pointer must be the last owner; the temporary from the
    // comparison above has ended by then. A count above 1 would mean that something else keeps the
    // table alive.
    m_ui.reset();
    EXPECT_EQ(table.use_count(), 1);
}
