/*
 * Converts a point to and from its 40-byte record. Both functions spell out the same offsets, so
 * they have to change together, and records already on disk depend on them.
 */
#include "gpsdata/GpsPointRecord.h"

#include <cmath>
#include <limits>

#include "core/LittleEndian.h"

namespace GpsPointRecord {

void Encode(const GpsPoint& point, unsigned char* record)
{
    LittleEndian::PutDouble(point.longitude, record);
    LittleEndian::PutDouble(point.latitude, record + 8);
    // NaN marks a missing altitude because 0 is a real height.
    LittleEndian::PutDouble(
        point.hasAltitude ? point.altitude : std::numeric_limits<double>::quiet_NaN(), record + 16);
    LittleEndian::PutDouble(point.time.GetAbsSeconds(), record + 24);
    LittleEndian::PutInt32(point.status, record + 32);
    LittleEndian::PutInt32(0, record + 36);
}

GpsPoint Decode(const unsigned char* record)
{
    GpsPoint point(LittleEndian::GetDouble(record), LittleEndian::GetDouble(record + 8),
                   LittleEndian::GetDouble(record + 16),
                   Time::TimeSeconds(LittleEndian::GetDouble(record + 24)),
                   LittleEndian::GetInt32(record + 32));
    // The constructor leaves hasAltitude true, so the mark has to be turned back into the flag
    // here.
    if (std::isnan(point.altitude))
        point.ClearAltitude();
    return point;
}

}  // namespace GpsPointRecord
