#pragma once

#include <string>
#include <vector>

#include "gpsdata/GpxRecords.h"
#include "gpsdata/ShareCount.h"

namespace Gpx {

enum FixType
{
    FIX_NOT_GIVEN = 0,
    FIX_NONE = 1,
    FIX_2D = 2,
    FIX_3D = 3,
    FIX_DGPS = 4,
    FIX_PPS = 5
};

// The optional elements of a waypoint, route point or track point. Shared by the waypoints
// copied from one another (see Waypoint); shareCount says how many hold it.
struct WptAttributes
{
    double magvar = 0;
    double geoidheight = 0;
    std::wstring name;
    std::wstring cmt;
    std::wstring desc;
    std::wstring src;
    std::vector<Link> links;  // link (1.1) or url and urlname (1.0)
    std::wstring sym;
    std::wstring type;
    int fix = FIX_NOT_GIVEN;  // a FixType
    int sat = 0;
    double hdop = 0;
    double vdop = 0;
    double pdop = 0;
    double ageofdgpsdata = 0;
    int dgpsid = 0;
    ShareCount shareCount;

    // Zeroes the numeric fields; texts, links and the share count stay.
    void SetDefault();
};

}  // namespace Gpx
