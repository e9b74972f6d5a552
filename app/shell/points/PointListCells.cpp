/*
 * Makes the text and picks the status icon for the cells of a point row. CellText is the entry: it
 * writes the number, time and coordinate columns itself and leaves the measured values to RepText,
 * which asks TrackPointRepLoc for them. Times come in as UTC and are moved to the display zone
 * only when their text is made, while elapsed time is a plain difference and needs no zone.
 */
#include "app/shell/points/PointListCells.h"

#include <cmath>
#include <cstdio>

#include "app/document/tree/TrackTreeHolder.h"
#include "commonui/TimeZones.h"
#include "commonui/UnitsDisp.h"
#include "core/Locale.h"
#include "trackpointloc/TrackPointRepLoc.h"

namespace PointListCells {

namespace {

// The date and time functions test for a null time before they call this, and show "-" for it.
Time Displayed(const Time& utc)
{
    return TimeZones::GetInstance().FromUtc(utc);
}

std::wstring DateText(const Time& utc)
{
    return utc.IsNull() ? L"-" : Locale::GetDateString(Displayed(utc), true);
}

std::wstring TimeText(const Time& utc, int digits)
{
    return utc.IsNull() ? L"-" : Locale::GetTimeString(Displayed(utc), digits);
}

std::wstring DateTimeText(const Time& utc, int digits)
{
    if (utc.IsNull())
        return L"-";
    // Date and time are both taken from the shifted value, so they agree across midnight: 23:30
    // UTC in a zone two hours ahead shows 01:30 with the next day's date.
    const Time shown = Displayed(utc);
    return Locale::GetDateString(shown, true) + L"  " + Locale::GetTimeString(shown, digits);
}

std::wstring RepText(int item, const TrackPointRepLoc& rep)
{
    switch (item) {
        case LEG_LENGTH:
            return rep.GetLegLengthLoc(1);
        case SPEED:
            return rep.GetCalcSpeedLoc(1);
        case ACCEL:
            return rep.GetAccelSLoc(2);
        case ACCEL_V:
            return rep.GetAccelVLoc(2);
        case ACCEL_T:
            return rep.GetAccelTLoc(2);
        case ACCEL_N:
            return rep.GetAccelNLoc(2);
        case HEADING:
            return rep.GetCalcHeadingLoc();
        case ELEVATION:
            return rep.GetElevationLoc(0);
        case FROM_START:
            return rep.GetDistFromStartLoc(2);
        case GPS_SPEED:
            return rep.GetGpsSpeedLoc(1);
        case GPS_HEADING:
            return rep.GetGpsHeadingLoc();
        case HDOP:
            return rep.GetHdopLoc(1);
        case VDOP:
            return rep.GetVdopLoc(1);
        case PDOP:
            return rep.GetPdopLoc(1);
        case HEART_RATE:
            return rep.GetHeartRateLoc();
        case CADENCE:
            return rep.GetCadenceLoc();
        case TEMPERATURE:
            return rep.GetTemperatureLoc(1);
        // An item without a case gives an empty cell.
        default:
            return std::wstring();
    }
}

}  // namespace

int StatusIcon(int positionCode, bool valid)
{
    switch (positionCode) {
        case TrackTreeHolder::FIRST_POINT:
            return valid ? ICON_FIRST : ICON_FILTERED_FIRST;
        case TrackTreeHolder::LAST_POINT:
            return valid ? ICON_LAST : ICON_FILTERED_LAST;
        default:
            return valid ? ICON_VALID : ICON_FILTERED;
    }
}

// A null start gives an empty text. For example, 93784.4 s is cut to 93784: one day leaves 7384 s,
// which gives "1d 02:03:04".
std::wstring ElapsedText(const Time& start, const Time& time)
{
    if (start.IsNull())
        return std::wstring();
    const double span = (time - start).GetInSeconds();
    // Whole seconds; the small bias keeps 4.9999999 s from the subtraction at 5.
    long long rest = static_cast<long long>(std::floor(std::fabs(span) + 1e-6));
    const long long days = rest / 86400;
    rest %= 86400;
    wchar_t hms[32];
    std::swprintf(hms, 32, L"%02lld:%02lld:%02lld", rest / 3600, rest / 60 % 60, rest % 60);
    // The sign depends on the rounded value too, so -0.4 s shows as "00:00:00" and -5 s as
    // "-00:00:05".
    std::wstring text = span < 0 && (days > 0 || rest > 0) ? L"-" : L"";
    if (days > 0)
        text += std::to_wstring(days) + L"d ";
    return text + hms;
}

// Times less than about a hundredth of a second from a whole second count as whole: 12.5 s gives
// true, 12.004 s and 12.996 s give false.
bool HasFraction(const Time& utc)
{
    if (utc.IsNull())
        return false;
    const double seconds = utc.GetAbsSeconds();
    const double fraction = seconds - std::floor(seconds);
    // A small tolerance keeps 0.01 and 0.99 themselves inside despite the binary fractions.
    return fraction >= 0.01 - 1e-6 && fraction <= 0.99 + 1e-6;
}

std::wstring CellText(int item, int index, const TrackPointEx& point, const Time& start,
                      int timeDigits)
{
    switch (item) {
        case STATUS:
            return L" ";
        case NUMBER:
            // Indexes start at 0, the numbers shown at 1.
            return Locale::GetIntString(index + 1);
        case TIME:
            return TimeText(point.time, timeDigits);
        case DATE:
            return DateText(point.time);
        case DATE_TIME:
            return DateTimeText(point.time, timeDigits);
        case ELAPSED:
            return ElapsedText(start, point.time);
        case COORDINATES:
            return UnitsDisp::GetCoordString(point.position.y, point.position.x, ANGLE_DEGREES);
        default:
            return RepText(item, TrackPointRepLoc(point));
    }
}

}  // namespace PointListCells
