#pragma once

#include <string>

#include "core/Time.h"
#include "trackbase/TrackPointEx.h"

// The texts and status icons of the point list's cells, from a row's point alone.
namespace PointListCells {

// Column item indexes; also the model's columns.
enum Item : int
{
    STATUS = 0,
    NUMBER = 1,
    TIME = 2,
    LEG_LENGTH = 3,
    SPEED = 4,
    ACCEL = 5,
    ACCEL_V = 6,
    ACCEL_T = 7,
    ACCEL_N = 8,
    HEADING = 9,
    DATE = 10,
    COORDINATES = 11,
    ELEVATION = 12,
    DATE_TIME = 13,
    ELAPSED = 14,
    FROM_START = 15,
    GPS_SPEED = 16,
    GPS_HEADING = 17,
    HDOP = 18,
    VDOP = 19,
    PDOP = 20,
    HEART_RATE = 21,
    CADENCE = 22,
    TEMPERATURE = 23,
    ITEM_COUNT = 24
};

// Images of the status strip.
enum Icon : int
{
    ICON_FILTERED = 0,
    ICON_VALID = 1,
    ICON_FIRST = 2,
    ICON_LAST = 3,
    ICON_FILTERED_FIRST = 4,
    ICON_FILTERED_LAST = 5
};

// By position code (TrackTreeHolder::LeafPlace) and validity: flags at a segment's ends.
int StatusIcon(int positionCode, bool valid);
// From the first valid point's time to the point's: "[-][Nd ]hh:mm:ss"; empty without a start.
std::wstring ElapsedText(const Time& start, const Time& time);
// Whether the time falls between whole seconds by a hundredth or more (a time a hair off a
// whole second, from binary fractions, does not).
bool HasFraction(const Time& utc);
// The cell of the item for the point of that index; start is the first valid point's time.
// The time and date/time cells show timeDigits fraction digits of the second (0 to 3).
std::wstring CellText(int item, int index, const TrackPointEx& point, const Time& start,
                      int timeDigits = 0);

}  // namespace PointListCells
