#pragma once

#include <cstddef>

#include "gpsdata/GpsPoint.h"

// The 40-byte file record of a GpsPoint, as the fix log's backup holds it, little-endian:
// longitude, latitude, altitude (IEEE doubles at 0, 8, 16; NaN for none), the time in seconds since
// 1899-12-30 (a double at 24; 0 = no time), the status (signed 32 bits at 32) and 4 unused
// bytes, written as 0 and never read.
namespace GpsPointRecord {

constexpr size_t SIZE = 40;

void Encode(const GpsPoint& point, unsigned char* record);
GpsPoint Decode(const unsigned char* record);

}  // namespace GpsPointRecord
