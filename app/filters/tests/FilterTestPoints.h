#pragma once

#include <cmath>
#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/model/Track.h"
#include "app/filters/LocalFilterSet.h"
#include "app/filters/tests/SeededTracks.h"

// Points and tracks laid out in metres east and north of a place at latitude 48.1, for the
// filters' tests.
namespace FilterTestPoints {

constexpr double LATITUDE = 48.1;

inline TrackPoint Metres(double east, double north, double seconds)
{
    const double cosLat = std::cos(LATITUDE * M_PI / 180);
    return SeededTracks::At(11.5 + east / SeededTracks::METRES_PER_DEGREE / cosLat,
                            LATITUDE + north / SeededTracks::METRES_PER_DEGREE, seconds);
}

// Moves the point east and north by that many metres, as a fix thrown off its place.
inline void Throw(TrackPoint& point, double east, double north)
{
    point.position.x += east / SeededTracks::METRES_PER_DEGREE / std::cos(LATITUDE * M_PI / 180);
    point.position.y += north / SeededTracks::METRES_PER_DEGREE;
}

inline PointRecord Record(double east, double north, double seconds, int index = 0)
{
    const TrackPoint point = Metres(east, north, seconds);
    PointRecord record;
    record.position = GeoVector(point.position.x, point.position.y);
    record.time = point.time;
    record.index = index;
    return record;
}

// count points eastwards, spacing metres and seconds apart.
inline std::vector<TrackPoint> Line(int count, double spacing = 5, double seconds = 1)
{
    std::vector<TrackPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(Metres(i * spacing, 0, (i + 1) * seconds));
    return points;
}

inline LocalFilterSet SetOf(const std::vector<PointRecord>& records)
{
    LocalFilterSet set;
    set.records = records;
    return set;
}

// A segment's track object outside any document that counts its full updates.
class CountingTrack : public Track
{
public:
    explicit CountingTrack(const std::vector<TrackPoint>& points) : Track(MakeData(points), -1, -1)
    {}

    void Update(bool full) override
    {
        if (full)
            ++updates;
        Track::Update(full);
    }

    int updates = 0;

private:
    static boost::shared_ptr<TrackData> MakeData(const std::vector<TrackPoint>& points)
    {
        auto data = boost::make_shared<TrackData>();
        data->points = points;
        return data;
    }
};

}  // namespace FilterTestPoints
