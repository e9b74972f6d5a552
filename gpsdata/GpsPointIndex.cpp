/*
 * Turns a list of points into running totals of time and length and answers lookups from them.
 * BuildIndex makes one pass that fills two maps, from total to index, and two vectors, from index
 * to total. GetByTime and GetByLength share Lookup on the maps, the ByIndex getters read the
 * vectors, and GetByPoint scans the list itself through the kept pointer.
 */
#include "gpsdata/GpsPointIndex.h"

#include <cmath>
#include <iterator>

namespace {

const double GAP_DAYS = 0.25;

// A point without altitude adds no height to a step or a distance.
double StepLength(const GpsPoint& a, const GpsPoint& b)
{
    // Degrees and metres go into one sum: 0.003 and 0.004 degrees at equal height give 0.005,
    // while a climb of 1 m alone gives 1.
    const double dlat = b.latitude - a.latitude;
    const double dlon = b.longitude - a.longitude;
    const double dalt = a.hasAltitude && b.hasAltitude ? b.altitude - a.altitude : 0;
    return std::sqrt(dlat * dlat + dlon * dlon + dalt * dalt);
}

double SquaredDistance(const GpsPoint& point, const TVector3<double>& position)
{
    // The position's own altitude stands in for a missing one, so the height difference becomes 0.
    const double altitude = point.hasAltitude ? point.altitude : position.z;
    return (TVector3<double>(point.longitude, point.latitude, altitude) - position).SquaredLength();
}

}  // namespace

void GpsPointIndex::BuildIndex(const GpsPoints* points)
{
    // Clear has to come before the pointer is stored, since it resets it, and it zeroes the totals
    // that the loop adds to.
    Clear();
    m_points = points;
    // For an empty list the pointer stays set but the maps are empty, so Lookup returns 0 - 1 =
    // -1.
    if (!points || points->empty())
        return;
    const size_t count = points->size();
    m_lengths.assign(count, 0);
    m_times.assign(count, 0);
    m_byLength[0] = 0;
    m_byTime[0] = 0;
    for (size_t i = 1; i < count; ++i) {
        const GpsPoint& previous = (*points)[i - 1];
        const GpsPoint& point = (*points)[i];
        const double days = point.time.GetAbsDays() - previous.time.GetAbsDays();
        // A step that is no number adds nothing either: a NaN key would break the maps.
        if (days <= GAP_DAYS) {
            const double length = StepLength(previous, point);
            m_totalLength += std::isfinite(length) ? length : 0;
            m_totalTime += days;
        }
        const int index = static_cast<int>(i);
        // Assigning to an existing key replaces its index, so the later point wins: totals 0, 0.1,
        // 0.1 leave key 0.1 with index 2.
        m_byLength[m_totalLength] = index;
        m_byTime[m_totalTime] = index;
        m_lengths[i] = m_totalLength;
        m_times[i] = m_totalTime;
    }
}

void GpsPointIndex::Clear()
{
    m_byLength.clear();
    m_byTime.clear();
    m_lengths.clear();
    m_times.clear();
    m_totalLength = 0;
    m_totalTime = 0;
    m_points = nullptr;
}

int GpsPointIndex::Lookup(const std::map<double, int>& keys, double key) const
{
    if (!m_points)
        return -1;
    // lower_bound finds the first key not below the one asked for. With keys 0, 0.1 and 0.2 for
    // indices 0, 2 and 3, asking for 0.15 finds 0.2 and steps back to index 2, 0.2 matches exactly
    // and gives 3, and 0.5 runs off the end and gives the last point.
    const auto found = keys.lower_bound(key);
    if (found == keys.end())
        return static_cast<int>(m_points->size()) - 1;
    if (found->first == key)
        return found->second;
    if (found == keys.begin())
        return -1;
    return std::prev(found)->second;
}

int GpsPointIndex::GetByTime(double days) const
{
    return Lookup(m_byTime, days);
}

int GpsPointIndex::GetByLength(double length) const
{
    return Lookup(m_byLength, length);
}

int GpsPointIndex::GetByPoint(const TVector3<double>& position) const
{
    if (!m_points)
        return 0;
    int nearest = 0;
    double best = 0;
    for (size_t i = 0; i < m_points->size(); ++i) {
        const double distance = SquaredDistance((*m_points)[i], position);
        // The first point seeds the minimum; the strict comparison then keeps the earlier of two
        // equally near points.
        if (i == 0 || distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

double GpsPointIndex::GetTimeByIndex(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_times.size() ? m_times[index] : 0;
}

double GpsPointIndex::GetDistByIndex(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_lengths.size() ? m_lengths[index] : 0;
}
