// The texts of the track list's rows that need no document.
#include "app/shell/tracklist/TrackRowTexts.h"

#include <gtest/gtest.h>

#include "core/Locale.h"

// Checks how the track list words a duration and picks a segment's icon from its point count and
// extent. Durations need the "C" locale, set first and reset at the end.
TEST(TrackRowTexts, DurationsByTable)
{
    Locale::Initialize("C");
    struct Case
    {
        double seconds;
        const wchar_t* text;
    };
    const double minute = 60, hour = 3600, day = 86400;
    // Seconds show below ten minutes and are cut off above; minutes show below a day. From one day
    // on, hours are rounded: 1 day 5:30 gives 1d 6h and 5:29 gives 1d 5h. The 3 and 4 day results
    // drop the hours. Negative input counts as zero.
    for (const Case& c :
         {Case{0, L" 0s"}, Case{45, L" 45s"}, Case{9 * minute + 5, L"9m 5s"},
          Case{10 * minute + 5, L"10m"}, Case{2 * hour + 3 * minute, L"2h 3m"},
          Case{hour, L"1h 0m"}, Case{day - 1, L"23h 59m"},
          Case{day + 5 * hour + 40 * minute, L"1d 6h"},
          Case{day + 5 * hour + 29 * minute, L"1d 5h"},
          Case{day + 5 * hour + 30 * minute, L"1d 6h"},
          // Rounding carries into the days.
          Case{day + 23 * hour + 40 * minute, L"2d 0h"},
          Case{2 * day + 23 * hour + 40 * minute, L"3d"}, Case{4 * day, L"4d"}, Case{-5, L" 0s"}}) {
        EXPECT_EQ(TrackRowTexts::DurationText(c.seconds), c.text) << c.seconds;
    }
    Locale::Initialize();
}

TEST(TrackRowTexts, SegmentIconsByPointsAndExtent)
{
    struct Case
    {
        int points;
        double diagonal;
        int icon;
    };
    // The weaker of the two measures decides: 19 points stay small at an extent of 50000, and 119
    // points are medium where 120 would be large.
    for (const Case& c : {Case{19, 50000, TrackRowTexts::SMALL_SEGMENT},
                          Case{200, 99, TrackRowTexts::SMALL_SEGMENT},
                          Case{200, 350, TrackRowTexts::MEDIUM_SEGMENT},
                          Case{119, 2000, TrackRowTexts::MEDIUM_SEGMENT},
                          Case{120, 400, TrackRowTexts::LARGE_SEGMENT},
                          Case{200, 2000, TrackRowTexts::LARGE_SEGMENT}}) {
        EXPECT_EQ(TrackRowTexts::SegmentIcon(c.points, c.diagonal), c.icon)
            << c.points << " " << c.diagonal;
    }
}
