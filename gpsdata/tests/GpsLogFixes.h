#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/String.h"
#include "core/Time.h"
#include "gps/NmeaData.h"
#include "gps/tests/StubGpsDevice.h"
#include "gpsdata/GpsLog.h"
#include "testsupport/TestPaths.h"

namespace GpsLogFixes {

const double kStartLatitude = 48.1;
const double kLongitude = 11.5;
// Metres in a degree of latitude on the library's sphere.
const double kMetresPerDegree = 111194.92664455873;

// A complete epoch of 1 May 2024 at 06:00 plus the seconds, so many metres north of the start.
inline NmeaData Fix(double second, double northMetres, bool statusValid = true)
{
    NmeaData fix;
    fix.flags = NmeaData::DATE | NmeaData::TIME | NmeaData::POSITION | NmeaData::ALTITUDE |
                NmeaData::SPEED | NmeaData::STATUS_VALID;
    fix.date = static_cast<int>(Time(2024, 5, 1, 0, 0, 0, 0).GetAbsDays() + 0.5);
    fix.time = 6 * 3600 + second;
    fix.latitude = kStartLatitude + northMetres / kMetresPerDegree;
    fix.longitude = kLongitude;
    fix.altitude = 500 + second;
    fix.speed = 36;
    fix.statusValid = statusValid;
    return fix;
}

// The point a log makes of the fix, status aside.
inline bool SamePlaceAndTime(const GpsPoint& point, const NmeaData& fix)
{
    return point.longitude == fix.longitude && point.latitude == fix.latitude &&
           point.altitude == fix.altitude &&
           point.time.GetAbsSeconds() == fix.date * 86400.0 + fix.time;
}

// A stub device and the path of a backup file in a folder of its own.
struct LogBench
{
    std::string folder = TestPaths::MakeTempDir();
    std::string backup = folder + "/gpslog.tmp";
    StubGpsDevice device;

    std::unique_ptr<GpsLog> MakeLog()
    {
        return std::make_unique<GpsLog>(&device, String::Utf8ToWide(backup));
    }
    void Feed(const NmeaData& fix) { device.CompleteEpoch(fix); }
    long long BackupSize() const
    {
        return static_cast<long long>(std::filesystem::file_size(backup));
    }
};

}  // namespace GpsLogFixes
