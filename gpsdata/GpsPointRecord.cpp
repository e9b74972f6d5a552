#include "gpsdata/GpsPointRecord.h"

#include "core/LittleEndian.h"

namespace GpsPointRecord {

void Encode(const GpsPoint& point, unsigned char* record)
{
    LittleEndian::PutDouble(point.longitude, record);
    LittleEndian::PutDouble(point.latitude, record + 8);
    LittleEndian::PutDouble(point.altitude, record + 16);
    LittleEndian::PutDouble(point.time.GetAbsSeconds(), record + 24);
    LittleEndian::PutInt32(point.status, record + 32);
    LittleEndian::PutInt32(0, record + 36);
}

GpsPoint Decode(const unsigned char* record)
{
    return GpsPoint(LittleEndian::GetDouble(record), LittleEndian::GetDouble(record + 8),
                    LittleEndian::GetDouble(record + 16),
                    Time::TimeSeconds(LittleEndian::GetDouble(record + 24)),
                    LittleEndian::GetInt32(record + 32));
}

}  // namespace GpsPointRecord
