// The point list's cell texts and status icons.
#include <gtest/gtest.h>

#include "app/document/tree/TrackTreeHolder.h"
#include "app/shell/points/PointListCells.h"
#include "commonui/TimeZones.h"
#include "core/Locale.h"

using namespace PointListCells;

// Checks the pure functions that turn a track point into the texts and status icon of a list row.
// CellText picks the text by column and takes the point, its index and the track's start time;
// ElapsedText formats the time since that start; StatusIcon combines a position code with the
// point's validity. The text test sets the global locale first and resets it at its end, so that
// number and date formats are fixed while it runs.
TEST(PointListCells, ElapsedByTable)
{
    const Time start(2012, 5, 1, 10, 0, 0, 0);
    const auto at = [&](double seconds) { return start + TimeSpan::FromSeconds(seconds); };
    struct Case
    {
        Time start;
        Time time;
        const wchar_t* text;
    };
    // Fractions of a second are cut off, not rounded: 3599.9 s stays at 00:59:59. Days appear from
    // 86400 s on. A negative span is formatted by its size with one sign in front, so -172801 s
    // gives -2d 00:00:01.
    for (const Case& c : {Case{start, at(5), L"00:00:05"}, Case{start, at(0), L"00:00:00"},
                          Case{start, at(3599.9), L"00:59:59"},
                          Case{start, at(86400 + 2 * 3600 + 3 * 60 + 4), L"1d 02:03:04"},
                          Case{start, at(86399), L"23:59:59"}, Case{start, at(-5), L"-00:00:05"},
                          Case{start, at(-2 * 86400 - 1), L"-2d 00:00:01"},
                          // No first valid time: nothing to count from.
                          Case{Time(), at(5), L""}}) {
        EXPECT_EQ(ElapsedText(c.start, c.time), c.text) << (c.time - c.start).GetInSeconds();
    }
}

TEST(PointListCells, TextsByTable)
{
    Locale::Initialize("C");
    TrackPointEx point(TVector3<double>(11.5, 48.25, 500), Time(2012, 5, 1, 10, 0, 7, 0));
    const Time start(2012, 5, 1, 10, 0, 2, 0);
    // The expected texts go through the same time zone conversion as the cells, so the result does
    // not depend on the zone of the machine.
    const Time shown = TimeZones::GetInstance().FromUtc(point.time);
    const std::wstring date = Locale::GetDateString(shown, true);
    const std::wstring time = Locale::GetTimeString(shown, 0);
    // With an empty date the comparisons below could pass without showing anything.
    ASSERT_FALSE(date.empty());
    struct Case
    {
        int item;
        int index;
        std::wstring text;
    };
    // NUMBER counts from 1, so index 41 reads 42. ELAPSED is 10:00:07 less 10:00:02. HDOP and
    // HEART_RATE were not set on this point and give an empty text.
    for (const Case& c : {Case{NUMBER, 0, L"1"}, Case{NUMBER, 41, L"42"}, Case{STATUS, 0, L" "},
                          Case{DATE_TIME, 0, date + L"  " + time}, Case{DATE, 0, date},
                          Case{TIME, 0, time}, Case{ELAPSED, 0, L"00:00:05"}, Case{HDOP, 0, L""},
                          Case{HEART_RATE, 0, L""}, Case{ELEVATION, 0, L"500"}})
        EXPECT_EQ(CellText(c.item, c.index, point, start), c.text) << c.item;
    point.ClearElevation();
    EXPECT_EQ(CellText(ELEVATION, 0, point, start), L"");
    point.time = Time();
    // A missing time shows as a dash, unlike a missing elevation, which leaves its cell empty.
    for (int item : {DATE_TIME, DATE, TIME})
        EXPECT_EQ(CellText(item, 0, point, start), L"-") << item;
    Locale::Initialize();
}

TEST(PointListCells, StatusIconsByPositionAndValidity)
{
    struct Case
    {
        int code;
        bool valid;
        int icon;
    };
    // Validity does not hide the position: a filtered point at either end has an icon of its own,
    // apart from the one for filtered points inside.
    for (const Case& c : {Case{TrackTreeHolder::FIRST_POINT, true, ICON_FIRST},
                          Case{TrackTreeHolder::LAST_POINT, true, ICON_LAST},
                          Case{TrackTreeHolder::INSIDE, true, ICON_VALID},
                          Case{TrackTreeHolder::FIRST_POINT, false, ICON_FILTERED_FIRST},
                          Case{TrackTreeHolder::LAST_POINT, false, ICON_FILTERED_LAST},
                          Case{TrackTreeHolder::INSIDE, false, ICON_FILTERED}})
        EXPECT_EQ(StatusIcon(c.code, c.valid), c.icon) << c.code << c.valid;
}
