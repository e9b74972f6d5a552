#pragma once

#include <string>

#include "trackpointrep/TrackPointRep.h"

// The display text of each value of one point: converted into the user's measuring system
// (OptUnits, read at each call) and written with the user's locale (Locale), with the decimals
// passed and no unit text, since the column titles and captions carry the unit. Headings are
// whole degrees followed by "°"; a value the point lacks gives an empty text. GUI thread only.
class TrackPointRepLoc : public TrackPointRep
{
public:
    explicit TrackPointRepLoc(const TrackPointEx& point);

    // Small distance unit (m or ft).
    std::wstring GetLegLengthLoc(int decimals) const;
    std::wstring GetElevationLoc(int decimals) const;
    // Large distance unit (km, mi or nmi).
    std::wstring GetDistFromStartLoc(int decimals) const;
    std::wstring GetCalcSpeedLoc(int decimals) const;
    std::wstring GetAccelSLoc(int decimals) const;
    std::wstring GetAccelVLoc(int decimals) const;
    std::wstring GetAccelTLoc(int decimals) const;
    std::wstring GetAccelNLoc(int decimals) const;
    std::wstring GetCalcHeadingLoc() const;

    std::wstring GetGpsSpeedLoc(int decimals) const;
    std::wstring GetGpsHeadingLoc() const;
    std::wstring GetHdopLoc(int decimals) const;
    std::wstring GetVdopLoc(int decimals) const;
    std::wstring GetPdopLoc(int decimals) const;
    std::wstring GetSatCountLoc() const;
    // "None", "2D" or "3D".
    std::wstring GetPosQualityLoc() const;
    std::wstring GetHeartRateLoc() const;
    std::wstring GetCadenceLoc() const;
    // Degrees Celsius, as stored.
    std::wstring GetTemperatureLoc(int decimals) const;
};
