/*
 * Recognises an FMC log by its header line and turns each data line into a point. Load hands
 * ReadPoint as a callback to the shared line loader; ReadPoint splits the line into six numbers,
 * checks them and fills the point, keeping nothing between lines.
 */
#include "trackio/FmcTrackLoader.h"

#include <cmath>

#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "trackbase/TrackPoint.h"
#include "trackio/LineTrackLoad.h"

namespace {

const char HEADER[] = "id\tx\ty\tdatetime\tspeed\tr_datetime";
const size_t MIN_LINE_LENGTH = 10;
const int FMC_COLUMNS = 6;

enum Column
{
    ID = 0,
    LONGITUDE = 1,
    LATITUDE = 2,
    DATE_TIME = 3,
    SPEED = 4,
    RECEIVED_DATE_TIME = 5
};

// From 1973 to 2286 when read as seconds since 1970. NaN fails both comparisons.
bool IsTime(double seconds)
{
    return seconds >= 1e8 && seconds <= 1e10;
}

// The first six items separated by white space, each a number as a whole.
bool ReadColumns(const std::string& line, double (&columns)[FMC_COLUMNS])
{
    const char* const space = " \t\r\n\v\f";
    size_t start = line.find_first_not_of(space);
    for (int i = 0; i < FMC_COLUMNS; ++i) {
        // Fewer than six items end here. A run of white space counts as one separator, so an empty
        // column shortens the line instead of reading as 0.
        if (start == std::string::npos)
            return false;
        // The last item may have no white space after it; the search then gives npos, which is cut
        // to the line's end.
        const size_t end = std::min(line.find_first_of(space, start), line.size());
        if (!String::ParseDouble(line.substr(start, end - start), columns[i]))
            return false;
        start = line.find_first_not_of(space, end);
    }
    return true;
}

}  // namespace

bool FmcTrackLoader::Sniff(const char* head, int length) const
{
    // The length is tested first, as a negative one would turn into a huge size.
    return length > 0 && std::string(head, length).find(HEADER) != std::string::npos;
}

bool FmcTrackLoader::ReadPoint(const std::string& line, TrackPoint& point)
{
    double columns[FMC_COLUMNS] = {};
    if (line.size() < MIN_LINE_LENGTH || line.compare(0, 2, "id") == 0 ||
        !ReadColumns(line, columns))
        return false;
    // The second time is only checked, not stored.
    if (!IsTime(columns[DATE_TIME]) || !IsTime(columns[RECEIVED_DATE_TIME]))
        return false;
    // Fractions are dropped: 1700000000.9 becomes 1700000000.
    const auto seconds = static_cast<int64_t>(std::trunc(columns[DATE_TIME]));
    point = TrackPoint(TVector3<double>(columns[LONGITUDE], columns[LATITUDE], 0),
                       TimeConv::FromTime_T(seconds));
    // The format records no elevation.
    point.ClearElevation();
    // A speed no receiver reports leaves the point without one.
    if (PlausibleValues::IsSpeedKmh(columns[SPEED]))
        point.SetGpsSpeed(columns[SPEED]);
    // The point is already overwritten when the position is refused, so callers may use it only
    // after true.
    if (!IsOnEarth(columns[LATITUDE], columns[LONGITUDE]))
        return false;
    return !IsNoFixPosition(columns[LATITUDE], columns[LONGITUDE]);
}

TrackLoaderI::LoadStatus FmcTrackLoader::Load(const std::wstring& path,
                                              boost::shared_ptr<TrackTreeCreatorI> creator,
                                              boost::shared_ptr<TrackDataSetI> dataSet,
                                              boost::shared_ptr<OperationProgressI> progress)
{
    return LoadLineTrack(path, *creator, *dataSet, *progress, &ReadPoint);
}
