/*
 * Keeps the share counts of the attribute and geocache records in step with the waypoints that
 * point to them. Copying and assigning acquire a share of each record instead of duplicating it,
 * and the destructor gives both shares back.
 */
#include "gpsdata/GpxWaypoint.h"

namespace Gpx {

Waypoint::Waypoint(const Waypoint& other)
    : lat(other.lat),
      lon(other.lon),
      ele(other.ele),
      time(other.time),
      valid(other.valid),
      hasEle(other.hasEle),
      m_attr(AcquireShare(other.m_attr)),
      m_gsCache(AcquireShare(other.m_gsCache))
{}

Waypoint& Waypoint::operator=(const Waypoint& other)
{
    if (this == &other)
        return *this;
    // Take the new shares first: other may be a copy that holds the last share we drop.
    WptAttributes* attr = AcquireShare(other.m_attr);
    GsCache* gsCache = AcquireShare(other.m_gsCache);
    ReleaseShare(m_attr);
    ReleaseShare(m_gsCache);
    m_attr = attr;
    m_gsCache = gsCache;
    // These fields belong to each waypoint alone: changing lat in a copy leaves the original as it
    // is, unlike a change to a shared record.
    lat = other.lat;
    lon = other.lon;
    ele = other.ele;
    time = other.time;
    valid = other.valid;
    hasEle = other.hasEle;
    return *this;
}

Waypoint::~Waypoint()
{
    ReleaseShare(m_attr);
    ReleaseShare(m_gsCache);
}

void Waypoint::CreateAttr()
{
    CreateAttr(WptAttributes());
}

void Waypoint::CreateAttr(const WptAttributes& attributes)
{
    ReleaseShare(m_attr);
    // Copies the given attributes into a new record, so later changes to the argument do not reach
    // it.
    m_attr = AcquireShare(new WptAttributes(attributes));
}

void Waypoint::CreateGsCache()
{
    CreateGsCache(GsCache());
}

void Waypoint::CreateGsCache(const GsCache& cache)
{
    ReleaseShare(m_gsCache);
    m_gsCache = AcquireShare(new GsCache(cache));
}

void Waypoint::DeleteAttr()
{
    ReleaseShare(m_attr);
}

void Waypoint::DeleteGsCache()
{
    ReleaseShare(m_gsCache);
}

}  // namespace Gpx
