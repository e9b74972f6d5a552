// The "Adjust Time" flow without its dialog: when it asks, what it offers and what it does, at
// open time and for the reset command; and the conversions of the dialog's values.
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/document/model/FilterReasons.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "app/filters/SetTimeValues.h"
#include "core/TimeConv.h"

namespace {

// Answers in place of the dialog and keeps every request. By default it accepts with choice 1;
// choice 0 leaves the times alone, and ok = false stands for a cancelled dialog.
struct ScriptedSetTime : SetTimeUiI
{
    bool AskSetTime(SetTimeRequest& request) override
    {
        // The copy is taken before the answer is written, so tests see what was offered, not what
        // was chosen.
        asked.push_back(request);
        request.choice = choice;
        if (!speed.empty())
            request.speedText = speed;
        return ok;
    }
    std::vector<SetTimeRequest> asked;
    int choice = 1;
    std::wstring speed;
    bool ok = true;
};

// Points 1 km apart along the equator at the given seconds (0: no time).
TrackData Along(const std::vector<double>& seconds, double firstKm = 0)
{
    TrackData data;
    // At about 111.1 km a degree, 0.009 degrees along the equator is 1 km.
    for (size_t i = 0; i < seconds.size(); ++i)
        data.points.push_back(TrackMaker::Point((firstKm + i) * 0.009, 0, seconds[i]));
    return data;
}

// A loaded file of one segment a list of seconds, segment after segment 10 km further east.
TrackDataSetImpl FileAlong(const std::vector<std::vector<double>>& segments)
{
    TrackDataSetImpl file;
    // Segment numbers start at 1. Three points reach 2 km, so the next segment begins 8 km after
    // the last point, a distance that counts when times are carried over from one segment to the
    // next.
    for (size_t s = 0; s < segments.size(); ++s)
        file.Add(static_cast<int>(s) + 1,
                 boost::make_shared<TrackData>(Along(segments[s], 10.0 * s)));
    return file;
}

// The seconds of the file's points, segment after segment (0: no time).
std::vector<double> Seconds(const TrackDataSetI& file)
{
    std::vector<double> seconds;
    const TrackDataI& points = file.GetTrackDataI();
    for (int i = 0; i < points.GetPointCount(); ++i) {
        const Time& time = points.GetTrackPoint(i).time;
        // Times are counted from the same base as the test points. A missing time is reported as
        // 0, so a real time exactly at the base would look the same.
        seconds.push_back(time.IsNull() ? 0 : (time - Time::TimeSeconds(3.8e9)).GetInSeconds());
    }
    return seconds;
}

// Pins the process's zone for one test.
class ZoneGuard
{
public:
    // The zone belongs to the whole process, and tzset makes the C library read the changed
    // variable. The destructor unsets it, so later tests run in the system's own zone.
    explicit ZoneGuard(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        unsetenv("TZ");
        tzset();
    }
};

}  // namespace

TEST(ResetTimeTest, EverySampleWithTracksOpensWithoutAQuestion)
{
    for (const char* name :
         {"gpx_garmin_extensions.gpx", "mtk_logger.gpx", "nmea.gpx", "wahoo-element-bolt.gpx",
          "amod.nmea", "magellandate.log", "nmea-gga-rmc.nmea", "nmeadatetime.nmea"}) {
        const auto source = DocumentFixtures::LoadSample(name);
        ScriptedSetTime ui;
        bool changed = false;
        // True means that the open may go on, not that anything was altered; only the flag tells
        // that.
        EXPECT_TRUE(CheckLoadedTimes(*source->data, Time(), ui, changed)) << name;
        EXPECT_TRUE(ui.asked.empty()) << name;
        EXPECT_FALSE(changed) << name;
    }
}

TEST(ResetTimeTest, FileWithoutTimesAsksForAStartAndASpeed)
{
    ZoneGuard zone("UTC");
    TrackDataSetImpl file = FileAlong({{0, 0, 0, 0}});
    // Taken before the call, so the checks below also show that the times are written into the
    // file's own points.
    const TrackData& data = *file.Get(1);
    ScriptedSetTime ui;
    ui.speed = L"5000";  // held to 1000 km/h
    bool changed = false;
    const Time modified = Time(2024, 5, 6, 7, 8, 9, 0);
    ASSERT_TRUE(CheckLoadedTimes(file, modified, ui, changed));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].timeClass, TimeChecker::NONE_TIMED);
    // The file's modification time is offered as the start, with its 9 seconds cut off. The pinned
    // UTC zone makes the local and the UTC value equal.
    EXPECT_EQ(ui.asked[0].localStart, Time(2024, 5, 6, 7, 8, 0, 0));
    EXPECT_TRUE(changed);
    // The start the dialog gave back (whole minutes), then 1 km at 1000 km/h: 3.6 s.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((data.points[i].time - Time(2024, 5, 6, 7, 8, 0, 0)).GetInSeconds(), 3.6 * i,
                    0.01)
            << i;

    TrackDataSetImpl marked = FileAlong({{0, 0, 0}});
    ui.choice = 0;
    // Set to true on purpose: the call has to write false itself when the user keeps the points
    // without times.
    changed = true;
    ASSERT_TRUE(CheckLoadedTimes(marked, Time(), ui, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Seconds(marked), (std::vector<double>{0, 0, 0}));

    // A cancelled dialog must make the whole check fail, unlike choice 0, which goes on with the
    // times unchanged.
    ui.ok = false;
    EXPECT_FALSE(CheckLoadedTimes(marked, Time(), ui, changed));
}

TEST(ResetTimeTest, ClassesThreeAndFourAndReversedTracks)
{
    // A forced run with good ends asks nothing and spreads the points between them: 10 and 100 put
    // the middle at 55. With a bad end, one known time is the anchor and the speed does the rest:
    // 200 at the third point gives 80, 140, 200, 260. A reversed track is anchored at its last
    // time, 100, and counts back from there.
    struct Case
    {
        std::vector<double> seconds;
        bool forced;
        int askedClass;  // 0: no question
        std::vector<double> result;
    };
    // 1 km steps at 60 km/h: a minute a step.
    const Case cases[] = {
        {{10, 20, 30}, false, 0, {10, 20, 30}},
        {{10, 20, 100}, true, 0, {10, 55, 100}},
        {{0, 0, 200, 0}, false, TimeChecker::ENDS_WRONG, {80, 140, 200, 260}},
        {{100, 0, 0, 400}, false, TimeChecker::GAPS_INSIDE, {100, 200, 300, 400}},
        {{400, 300, 200, 100}, false, TimeChecker::ENDS_WRONG, {-80, -20, 40, 100}},
    };
    for (const Case& c : cases) {
        TrackData data = Along(c.seconds);
        ScriptedSetTime ui;
        ui.speed = L"60";
        ResetTimeUiImpl reset(data, ui);
        reset.SetSpeedUnits(UnitsConv::KMH);
        ASSERT_TRUE(reset.Run(c.forced));
        ASSERT_EQ(ui.asked.size(), c.askedClass ? 1u : 0u) << c.seconds[1];
        if (c.askedClass) {
            EXPECT_EQ(ui.asked[0].timeClass, c.askedClass);
            // With good times at both ends the gaps follow from the distances, so no speed is
            // offered. In the other class asked about, a speed text has to be there.
            EXPECT_EQ(ui.asked[0].speedText.empty(), c.askedClass == TimeChecker::GAPS_INSIDE);
        }
        for (size_t i = 0; i < c.result.size(); ++i)
            EXPECT_NEAR((data.points[i].time - Time::TimeSeconds(3.8e9)).GetInSeconds(),
                        c.result[i], 0.01)
                << c.seconds[1] << " " << i;
    }
}

TEST(ResetTimeTest, AfterAnOpenEachSegmentIsJudgedWithin)
{
    // Segments may be in any order and may hold equal times; only a step back or a missing time
    // inside one raises the question. Good segments keep their times. The one without any goes on
    // from the segment before it: 8 km at 60 km/h is 480 s, so 220 becomes 700.
    struct Case
    {
        const char* what;
        std::vector<std::vector<double>> segments;
        int askedClass;  // 0: no question
        std::vector<double> result;
    };
    // 1 km steps at 60 km/h: a minute a step; segments 10 km apart.
    const Case cases[] = {
        {"stored newest first",
         {{500, 560, 620}, {200, 260, 320}},
         0,
         {500, 560, 620, 200, 260, 320}},
        {"one coarse second", {{100, 100, 100}}, 0, {100, 100, 100}},
        {"newest first, a gap inside",
         {{500, 560, 620}, {200, 0, 320}},
         TimeChecker::GAPS_INSIDE,
         {500, 560, 620, 200, 260, 320}},
        {"newest first, one segment going back",
         {{500, 560, 620}, {320, 260, 200}},
         TimeChecker::ENDS_WRONG,
         {500, 560, 620, 80, 140, 200}},
        {"a segment without times",
         {{100, 160, 220}, {0, 0, 0}},
         TimeChecker::ENDS_WRONG,
         {100, 160, 220, 700, 760, 820}},
    };
    for (const Case& c : cases) {
        TrackDataSetImpl file = FileAlong(c.segments);
        ScriptedSetTime ui;
        ui.speed = L"60";
        bool changed = false;
        ASSERT_TRUE(CheckLoadedTimes(file, Time(), ui, changed)) << c.what;
        ASSERT_EQ(ui.asked.size(), c.askedClass ? 1u : 0u) << c.what;
        if (c.askedClass)
            EXPECT_EQ(ui.asked[0].timeClass, c.askedClass) << c.what;
        EXPECT_EQ(changed, c.askedClass != 0) << c.what;
        const std::vector<double> seconds = Seconds(file);
        // The counts must match before the loop reads both lists by the same index.
        ASSERT_EQ(seconds.size(), c.result.size()) << c.what;
        for (size_t i = 0; i < seconds.size(); ++i)
            EXPECT_NEAR(seconds[i], c.result[i], 0.01) << c.what << " " << i;
    }
}

TEST(ResetTimeTest, SpeedTextsAndDefaults)
{
    // The defaults are round figures for each unit, not conversions of one speed: 15 m/s is 54
    // km/h. Units that are not known give 0. A stored speed is in km/h and is converted and
    // rounded, so 100 becomes 62 mph.
    EXPECT_EQ(SetTimeValues::InitialSpeedText(0, UnitsConv::KMH), L"60");
    EXPECT_EQ(SetTimeValues::InitialSpeedText(0, UnitsConv::METRES_PER_SECOND), L"15");
    EXPECT_EQ(SetTimeValues::InitialSpeedText(0, UnitsConv::MPH), L"40");
    EXPECT_EQ(SetTimeValues::InitialSpeedText(0, UnitsConv::KNOTS), L"30");
    EXPECT_EQ(SetTimeValues::InitialSpeedText(0, static_cast<UnitsConv::SpeedUnits>(9)), L"0");
    EXPECT_EQ(SetTimeValues::InitialSpeedText(100, UnitsConv::MPH), L"62");
    // Zero and text that is no number both end at the lower limit of 0.1 km/h, so a time computed
    // from the speed never divides by zero.
    EXPECT_NEAR(SetTimeValues::SpeedForUse(L"0", UnitsConv::KMH), 0.1, 1e-12);
    EXPECT_NEAR(SetTimeValues::SpeedForUse(L"abc", UnitsConv::KMH), 0.1, 1e-12);
    EXPECT_NEAR(SetTimeValues::SpeedForUse(L"900", UnitsConv::MPH), 1000, 1e-9);
    // The two limits differ. For use, 900 mph is held to 1000 km/h; for storing, the limit is 1000
    // in the chosen unit, applied before the conversion, so 900 mph is kept whole and 2000 is
    // stored as 1000 mph.
    EXPECT_NEAR(SetTimeValues::SpeedToStore(L"900", UnitsConv::MPH),
                UnitsConv::UnitsToKmh(900, UnitsConv::MPH), 1e-9);
    EXPECT_NEAR(SetTimeValues::SpeedToStore(L"2000", UnitsConv::MPH),
                UnitsConv::UnitsToKmh(1000, UnitsConv::MPH), 1e-9);
    EXPECT_NEAR(SetTimeValues::SpeedForUse(L"10", UnitsConv::METRES_PER_SECOND), 36, 1e-9);
    // A fixed seed repeats the same engine sequence on each run. The starting values lie outside
    // the range, so both ends, 2 and 3652, must really be drawn.
    std::mt19937 engine(27);
    int low = 4000, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const int days = SetTimeValues::RandomDaysBack(engine);
        low = std::min(low, days);
        high = std::max(high, days);
    }
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 3652);
}

TEST(ResetTimeTest, PickerTimesAreLocalAcrossDaylightSaving)
{
    ZoneGuard zone("Europe/Berlin");
    struct Case
    {
        Time utc;
        Time local;
    };
    // Berlin is one hour ahead of UTC in winter and two in summer, and changes at 01:00 UTC on 31
    // March 2024. The last two rows are an hour apart in UTC but two on the clock, from 1:30 to
    // 3:30.
    const Case cases[] = {
        {Time(2024, 1, 15, 11, 0, 0, 0), Time(2024, 1, 15, 12, 0, 0, 0)},
        {Time(2024, 7, 15, 10, 0, 0, 0), Time(2024, 7, 15, 12, 0, 0, 0)},
        {Time(2024, 3, 31, 0, 30, 0, 0), Time(2024, 3, 31, 1, 30, 0, 0)},
        {Time(2024, 3, 31, 1, 30, 0, 0), Time(2024, 3, 31, 3, 30, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeConv::UtcToLocal(c.utc), c.local) << TimeConv::GetTimestampStr(c.utc).size();
        EXPECT_EQ(SetTimeValues::LocalToUtcSeconds(c.local), c.utc);
    }
    // Whole seconds and minutes, cut.
    const Time fraction = Time(2024, 7, 15, 12, 0, 59, 700);
    // The 0.7 s are dropped, not rounded up to the next minute, and the two summer hours come off.
    EXPECT_EQ(SetTimeValues::LocalToUtcSeconds(fraction), Time(2024, 7, 15, 10, 0, 59, 0));
    // Cutting to minutes does not change the zone: 12:00 local stays 12:00.
    EXPECT_EQ(SetTimeValues::CutToMinutes(fraction), Time(2024, 7, 15, 12, 0, 0, 0));
}
