#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "trackbase/TrackPoint.h"

// Tracks for the filters' tests and benchmarks: a walk at 5 m/s, one point a second, each
// point off its place by up to 3 m each way, and one spike of 0.2 to 15 km in every 200
// points. Times are seconds after a fixed day.
namespace SeededTracks {

constexpr double START_SECONDS = 3.8e9;
constexpr double METRES_PER_DEGREE = 111111.11111111111;

inline TrackPoint At(double lon, double lat, double seconds)
{
    return TrackPoint(TVector3<double>(lon, lat, 0), Time::TimeSeconds(START_SECONDS + seconds));
}

inline std::vector<TrackPoint> Walk(unsigned seed, int count, bool spikes = true)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(-0.05, 0.05);
    std::uniform_real_distribution<double> jitter(-3, 3);
    std::uniform_real_distribution<double> spikeKm(0.2, 15);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    std::uniform_int_distribution<int> spikeAt(0, 199);
    const double cosLat = std::cos(48.1 * M_PI / 180);
    std::vector<TrackPoint> points;
    points.reserve(count);
    double east = 0, north = 0, heading = angle(random);
    int nextSpike = spikeAt(random);
    for (int i = 0; i < count; ++i) {
        heading += turn(random);
        east += 5 * std::sin(heading);
        north += 5 * std::cos(heading);
        double x = east + jitter(random), y = north + jitter(random);
        if (spikes && i == nextSpike) {
            const double km = spikeKm(random), direction = angle(random);
            x += km * 1000 * std::sin(direction);
            y += km * 1000 * std::cos(direction);
        }
        if (i % 200 == 199)
            nextSpike = i + 1 + spikeAt(random);
        points.push_back(
            At(11.5 + x / METRES_PER_DEGREE / cosLat, 48.1 + y / METRES_PER_DEGREE, i + 1));
    }
    return points;
}

// The points copied end to end: each copy starts a second and 5 m north of where the last ends.
inline std::vector<TrackPoint> Repeat(const std::vector<TrackPoint>& points, int times)
{
    std::vector<TrackPoint> repeated;
    if (points.size() < 2)
        return points;
    repeated.reserve(points.size() * times);
    const TVector3<double> step(0, 5 / METRES_PER_DEGREE, 0);
    const TVector3<double> shift = points.back().position - points.front().position + step;
    const double seconds = (points.back().time - points.front().time).GetInSeconds() + 1;
    for (int copy = 0; copy < times; ++copy) {
        for (TrackPoint point : points) {
            point.position = point.position + shift * copy;
            point.time = point.time + TimeSpan::FromSeconds(seconds * copy);
            repeated.push_back(point);
        }
    }
    return repeated;
}

}  // namespace SeededTracks
