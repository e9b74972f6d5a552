// The fix log's backup reader on any bytes, as a log finds the file at start and as Resume
// reads it: the records it counts are plausible, and a record written next is read back last.
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "gpsdata/GpsLogBackup.h"
#include "gpsdata/GpsPointRecord.h"

namespace {

bool SamePoint(const GpsPoint& a, const GpsPoint& b)
{
    return a.longitude == b.longitude && a.latitude == b.latitude && a.altitude == b.altitude &&
           a.time == b.time && a.status == b.status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile input("tmp");
    input.Write(data, size);
    GpsLogBackup backup(input.GetPath());
    if (!backup.IsOpen())
        std::abort();
    const size_t counted = backup.GetCount();
    GpsPoints points;
    if (!backup.ReadAll(points) || backup.GetCount() != counted || points.size() > counted ||
        counted * GpsPointRecord::SIZE > size)
        std::abort();
    for (const GpsPoint& point : points) {
        if (!point.IsDataValid() || (point.longitude == 0 && point.latitude == 0))
            std::abort();
    }

    const GpsPoint next(11.5, 48.1, 500, Time(2024, 5, 1, 6, 0, 0, 0), 1);
    if (!backup.Append(next) || !backup.ReadAll(points) || backup.GetCount() != counted + 1 ||
        points.empty() || !SamePoint(points.back(), next))
        std::abort();
    return 0;
}
