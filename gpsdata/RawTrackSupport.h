#pragma once

#include <string>

#include "gpsdata/GpsPoint.h"

// Writes points as a raw track file, the headerless binary fix log that the track file
// library's raw reader opens: one 32-byte record per point, little-endian IEEE doubles
// latitude, longitude, altitude in metres (NaN for a point without one, as that reader takes
// it) and time in days since 1899-12-30.
class RawTrackSupport
{
public:
    static constexpr size_t RECORD_SIZE = 32;

    // Writes the valid points (status 0 or more) in list order, leaving the others out. The
    // file is replaced only once the new content is completely on disk: true only then. False
    // when no point is valid (nothing is written) or on any error; the old file then stays as
    // it was.
    static bool Save(const GpsPoints& points, const std::wstring& path);
};
