#pragma once

#include <string>

#include "trackbase/TrackPointEx.h"

// The text of each value of one point, as export files want it: a plain number in the unit
// the track stores (metres, km/h, m/s², degrees, degrees Celsius), '.' as the decimal point
// whatever the process locale, no unit text. A value the point does not carry (no time, no
// elevation, no receiver speed, no HDOP...) gives an empty text, so that it never reads as a
// real 0; so does a time outside years 100-9999, which no date can be written for.
// Getters with a decimals argument round to that many decimals (negative: 6).
class TrackPointRep
{
public:
    // Keeps a copy of the point; the getters may be called in any order.
    explicit TrackPointRep(const TrackPointEx& point);

    // hh:mm:ss, with "." and hundredths (truncated) only when the time has a fraction of a
    // second; the calendar's last instant stays in its last hundredth.
    std::string GetTimeHmsA() const;
    // YYYY-MM-DD.
    std::string GetDateYmdA() const;

    std::string GetLatitudeA(int decimals) const;
    std::string GetLongitudeA(int decimals) const;
    std::string GetElevationA(int decimals) const;

    std::string GetLegLengthA(int decimals) const;
    std::string GetDistFromStartA(int decimals) const;
    std::string GetCalcSpeedA(int decimals) const;
    // Along the path; the length of the acceleration vector; its tangential and normal parts.
    std::string GetAccelSA(int decimals) const;
    std::string GetAccelVA(int decimals) const;
    std::string GetAccelTA(int decimals) const;
    std::string GetAccelNA(int decimals) const;
    // Degrees with one decimal.
    std::string GetCalcHeadingA() const;

    std::string GetGpsSpeedA(int decimals) const;
    // Degrees with one decimal.
    std::string GetGpsHeadingA() const;
    std::string GetHdopA(int decimals) const;
    std::string GetVdopA(int decimals) const;
    std::string GetPdopA(int decimals) const;
    // Whole beats and revolutions per minute.
    std::string GetHeartRateA() const;
    std::string GetCadenceA() const;
    std::string GetTemperatureA(int decimals) const;

protected:
    TrackPointEx m_point;
};
