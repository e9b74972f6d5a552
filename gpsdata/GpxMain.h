#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gpsdata/GpxRecords.h"
#include "gpsdata/GpxTrack.h"
#include "gpsdata/GpxWaypoint.h"

namespace Gpx {

// One rte. The reading operations leave routes out; they are kept and copied with their
// document.
struct Route
{
    std::wstring name;
    std::wstring cmt;
    std::wstring desc;
    std::wstring src;
    std::vector<Link> links;
    int number = 0;
    std::wstring type;
    std::vector<Waypoint> points;
};

// A whole document. A copy duplicates the tracks, so every track stays owned by one document;
// its waypoints share their records with the original's.
struct GpxMain
{
    GpxMain() = default;
    GpxMain(const GpxMain& other);
    GpxMain& operator=(const GpxMain& other);
    GpxMain(GpxMain&&) = default;
    GpxMain& operator=(GpxMain&&) = default;

    Header header;
    Metadata metadata;
    std::vector<Waypoint> waypoints;
    std::vector<Route> routes;
    std::vector<std::unique_ptr<GpxTrack>> tracks;
    std::wstring extra;  // not filled by the reading operations
};

}  // namespace Gpx
