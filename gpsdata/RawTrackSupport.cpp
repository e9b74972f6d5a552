/*
 * Packs the valid points into fixed-size records in memory, then hands all the bytes to an atomic
 * save in a single write.
 */
#include "gpsdata/RawTrackSupport.h"

#include <limits>
#include <string>

#include "core/AtomicFileSave.h"
#include "core/LittleEndian.h"

namespace {

void AppendRecord(const GpsPoint& point, std::string& bytes)
{
    unsigned char record[RawTrackSupport::RECORD_SIZE];
    LittleEndian::PutDouble(point.latitude, record);
    LittleEndian::PutDouble(point.longitude, record + 8);
    LittleEndian::PutDouble(
        point.hasAltitude ? point.altitude : std::numeric_limits<double>::quiet_NaN(), record + 16);
    LittleEndian::PutDouble(point.time.GetAbsDays(), record + 24);
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
}

}  // namespace

bool RawTrackSupport::Save(const GpsPoints& points, const std::wstring& path)
{
    std::string bytes;
    // An upper bound: 100 points reserve 3200 bytes, though invalid ones add nothing.
    bytes.reserve(points.size() * RECORD_SIZE);
    for (const GpsPoint& point : points) {
        if (point.IsValid())
            AppendRecord(point, bytes);
    }
    if (bytes.empty())
        return false;
    AtomicFileSave save(path);
    // Each step runs only if the one before succeeded, so a failed Begin or WriteTemp never
    // reaches Commit.
    return save.Begin() && save.WriteTemp(bytes.data(), bytes.size()) && save.Commit();
}
