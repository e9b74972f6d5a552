#pragma once

#include <random>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"

// Points and tracks for the document tests. Times are seconds after a fixed day; a point at
// seconds 0 has no time.
namespace TrackMaker {

inline Time At(double seconds)
{
    return seconds == 0 ? Time() : Time::TimeSeconds(3.8e9 + seconds);
}

inline TrackPoint Point(double lon, double lat, double seconds, bool valid = true,
                        double elevation = 0)
{
    TrackPoint point(TVector3<double>(lon, lat, elevation), At(seconds));
    if (!valid)
        point.SetFilterReason(10);
    return point;
}

inline boost::shared_ptr<TrackData> Data(const std::vector<TrackPoint>& points)
{
    auto data = boost::make_shared<TrackData>();
    data->points = points;
    return data;
}

// A walk of n points about a second apart, each filtered with the given chance.
inline std::vector<TrackPoint> RandomWalk(std::mt19937& random, int n, double filteredShare)
{
    std::uniform_real_distribution<double> step(-0.0005, 0.0005);
    std::uniform_real_distribution<double> climb(-3, 3);
    std::uniform_real_distribution<double> pause(0.5, 2);
    std::bernoulli_distribution filtered(filteredShare);
    std::vector<TrackPoint> points;
    double lon = 11.5, lat = 48.1, elevation = 500, seconds = 1000;
    for (int i = 0; i < n; ++i) {
        lon += step(random);
        lat += step(random);
        elevation += climb(random);
        seconds += pause(random);
        points.push_back(Point(lon, lat, seconds, !filtered(random), elevation));
    }
    return points;
}

}  // namespace TrackMaker
