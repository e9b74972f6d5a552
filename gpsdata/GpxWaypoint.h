#pragma once

#include "core/Time.h"
#include "gpsdata/GpxWptAttributes.h"
#include "gpsdata/GsCache.h"

namespace Gpx {

// One point of any kind. The optional attribute and geocache records are shared: copies of a
// waypoint hold the same records, so a change made through one point is seen by all of them,
// and the last waypoint to let go of a record destroys it.
class Waypoint
{
public:
    Waypoint() = default;
    Waypoint(const Waypoint& other);
    Waypoint& operator=(const Waypoint& other);
    ~Waypoint();

    // Give the waypoint a record of its own (share count 1). The caller calls these only on a
    // waypoint that holds no such record.
    void CreateAttr();
    void CreateAttr(const WptAttributes& attributes);
    void CreateGsCache();
    void CreateGsCache(const GsCache& cache);
    // Drop this waypoint's share and leave it without the record.
    void DeleteAttr();
    void DeleteGsCache();

    WptAttributes* GetAttr() const { return m_attr; }
    GsCache* GetGsCache() const { return m_gsCache; }

    double lat = 0;  // degrees
    double lon = 0;  // degrees
    double ele = 0;  // metres, when hasEle
    Time time;
    bool valid = true;
    bool hasEle = true;  // false for a point recorded without elevation (ele then 0)

private:
    WptAttributes* m_attr = nullptr;
    GsCache* m_gsCache = nullptr;
};

}  // namespace Gpx
