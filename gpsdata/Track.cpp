/*
 * Holds a track's points and works out its box, mean position and length from them. Each change of
 * the points, and the filter pass that gives them new statuses, drops the cached box, and the next
 * GetBounds call measures it again; the mean and the length are computed on each call. All three
 * pass over invalid points, so their values can change after Filter though no coordinate has
 * moved.
 */
#include "gpsdata/Track.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/FileName.h"
#include "gpsdata/SphericalAngle.h"

namespace Pim {

namespace {

std::atomic<int> lastGuid{0};

void Extend(TAABox2<double>& box, const GpsPoint& point)
{
    box.min.x = std::min(box.min.x, point.longitude);
    box.min.y = std::min(box.min.y, point.latitude);
    box.max.x = std::max(box.max.x, point.longitude);
    box.max.y = std::max(box.max.y, point.latitude);
}

bool IsAllZero(const TAABox2<double>& box)
{
    return box.min.x == 0 && box.min.y == 0 && box.max.x == 0 && box.max.y == 0;
}

}  // namespace

Track::Track() : m_guid(CreateTrackGuid()) {}

int Track::CreateTrackGuid()
{
    return ++lastGuid;
}

void Track::SetPoints(GpsPoints points)
{
    m_points = std::move(points);
    DropBounds();
}

void Track::AddPoint(const GpsPoint& point)
{
    m_points.push_back(point);
    DropBounds();
}

void Track::SetPoint(size_t index, const GpsPoint& point)
{
    // An index past the end throws here, before the cached box is dropped, so the track stays as
    // it was.
    m_points.at(index) = point;
    DropBounds();
}

void Track::ClearPoints()
{
    m_points.clear();
    DropBounds();
}

TAABox2<double> Track::GetBounds()
{
    // All zeros stand for "not computed", so a track whose valid points all lie at 0, 0 is
    // measured again on each call, with the same result.
    if (!IsAllZero(m_bounds))
        return m_bounds;
    const auto first = std::find_if(m_points.begin(), m_points.end(),
                                    [](const GpsPoint& point) { return point.IsValid(); });
    if (first == m_points.end())
        return TAABox2<double>();
    // Starts from the first valid point, not from a zero box, which would pull 0, 0 into the
    // result: longitudes 10 and 12 would give 0 to 12.
    TAABox2<double> box(TVector2<double>(first->longitude, first->latitude),
                        TVector2<double>(first->longitude, first->latitude));
    for (auto point = first + 1; point != m_points.end(); ++point) {
        if (point->IsValid())
            Extend(box, *point);
    }
    m_bounds = box;
    return m_bounds;
}

TVector3<double> Track::GetAveragePt() const
{
    TVector3<double> sum;
    size_t count = 0;
    double altitudes = 0;
    size_t withAltitude = 0;
    for (const GpsPoint& point : m_points) {
        if (!point.IsValid())
            continue;
        sum += TVector3<double>(point.longitude, point.latitude, 0);
        ++count;
        if (point.hasAltitude) {
            altitudes += point.altitude;
            ++withAltitude;
        }
    }
    if (count == 0)
        return TVector3<double>();
    TVector3<double> mean = sum * (1.0 / static_cast<double>(count));
    // Altitudes have their own count: 100, 300 and a point without one give 400 / 2 = 200, not
    // 133.
    mean.z = withAltitude == 0 ? 0 : altitudes / static_cast<double>(withAltitude);
    return mean;
}

double Track::GetDistance() const
{
    double angle = 0;
    const GpsPoint* previous = nullptr;
    for (const GpsPoint& point : m_points) {
        if (!point.IsValid())
            continue;
        if (previous) {
            angle += SphericalAngle::CentralAngle(
                TVector2<double>(previous->longitude, previous->latitude),
                TVector2<double>(point.longitude, point.latitude), SphericalAngle::DEGREES);
        }
        // Moves on only at valid points, so a gap of invalid ones is bridged by one direct leg.
        previous = &point;
    }
    return angle * SphericalAngle::EARTH_RADIUS;
}

std::wstring Track::GetDisplayName() const
{
    if (!m_attributes.name.empty())
        return m_attributes.name;
    if (!m_metadata.name.empty())
        return m_metadata.name;
    return FileName(m_filePath).GetFileName();
}

void Track::Filter()
{
    DropBounds();
    if (!m_points.empty())
        TrackFilterPass(m_points).Run();
}

}  // namespace Pim
