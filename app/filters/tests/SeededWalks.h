#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "app/filters/tests/SeededTracks.h"

// Walks as a consumer receiver logs them, for the filters' tests and benchmarks: a walker on
// streets (straight stretches, corners, bends, a change of pace now and then, a stop of a
// minute or so every few minutes, the first minute and a half at a stroll of 0.5-1.1 m/s) and a
// receiver whose error wanders slowly (a Gauss-Markov process of a minute, 2.5 m on each axis) with
// a little jitter on top, its HDOP wandering between 0.8 and 2.5. Seeded: the same seed gives the
// same walk.
namespace SeededWalks {

struct Options
{
    double secondsPerFix = 1;
    int count = 3000;
    // Whether the walker stops now and then.
    bool stops = true;
    // Standard deviation of the slow error on each axis and of the jitter, metres.
    double wanderMetres = 2.5;
    double jitterMetres = 0.2;
};

namespace detail {

// One axis of the receiver's slowly wandering error.
class Wander
{
public:
    Wander(double sigma, double seconds, std::mt19937& random)
        : m_keep(std::exp(-seconds / CORRELATION_SECONDS)),
          m_step(sigma * std::sqrt(1 - m_keep * m_keep)),
          m_value(sigma * std::normal_distribution<double>()(random))
    {}

    double Next(std::mt19937& random)
    {
        m_value = m_value * m_keep + m_step * std::normal_distribution<double>()(random);
        return m_value;
    }

private:
    static constexpr double CORRELATION_SECONDS = 60;
    double m_keep, m_step, m_value;
};

// Where the walker is going: heading (radians) and pace (m/s), changed second by second.
class Walker
{
public:
    Walker(std::mt19937& random, bool stops) : m_random(random), m_stops(stops)
    {
        m_heading = Uniform(0, 2 * M_PI);
        m_pace = Uniform(0.5, 1.1);
        m_toCorner = Uniform(40, 200);
        m_toStop = Uniform(240, 600);
    }

    // Walks one second; east and north move on.
    void Second(double& east, double& north)
    {
        if (m_standing > 0) {
            --m_standing;
            return;
        }
        if (--m_toStop <= 0 && m_stops) {
            m_standing = static_cast<int>(Uniform(20, 90));
            m_toStop = Uniform(240, 600);
        }
        const bool strolling = ++m_seconds < STROLL_SECONDS;
        m_pace =
            std::clamp(m_pace + Uniform(-0.05, 0.05), strolling ? 0.5 : 0.9, strolling ? 1.1 : 1.8);
        m_heading += Uniform(-0.02, 0.02);
        m_toCorner -= m_pace;
        if (m_toCorner <= 0) {
            const double turn = Uniform(0.5, 1.8) * (Uniform(0, 1) < 0.5 ? -1 : 1);
            m_heading += turn;
            m_toCorner = Uniform(40, 200);
        }
        east += m_pace * std::sin(m_heading);
        north += m_pace * std::cos(m_heading);
    }

private:
    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }

    static constexpr int STROLL_SECONDS = 90;

    std::mt19937& m_random;
    bool m_stops;
    int m_seconds = 0;
    double m_heading, m_pace, m_toCorner, m_toStop;
    int m_standing = 0;
};

}  // namespace detail

constexpr double TYPICAL_HDOP = 1.3;

// The points of one walk at latitude 48.1, one fix every secondsPerFix (whole seconds).
inline std::vector<TrackPoint> Walk(unsigned seed, const Options& options = Options())
{
    std::mt19937 random(seed);
    const double step = options.secondsPerFix;
    detail::Walker walker(random, options.stops);
    detail::Wander east(options.wanderMetres, step, random),
        north(options.wanderMetres, step, random);
    detail::Wander dop(0.4, step, random);
    std::normal_distribution<double> jitter(0, options.jitterMetres);
    const double cosLat = std::cos(48.1 * M_PI / 180);
    std::vector<TrackPoint> points;
    points.reserve(options.count);
    double x = 0, y = 0;
    for (int i = 0; i < options.count; ++i) {
        for (int second = 0; i > 0 && second < step; ++second)
            walker.Second(x, y);
        // The error grows with the dilution of the satellites' geometry.
        const double hdop = std::clamp(TYPICAL_HDOP + dop.Next(random), 0.8, 2.5);
        const double errorEast = (east.Next(random) + jitter(random)) * hdop / TYPICAL_HDOP;
        const double errorNorth = (north.Next(random) + jitter(random)) * hdop / TYPICAL_HDOP;
        TrackPoint point =
            SeededTracks::At(11.5 + (x + errorEast) / SeededTracks::METRES_PER_DEGREE / cosLat,
                             48.1 + (y + errorNorth) / SeededTracks::METRES_PER_DEGREE, i * step);
        point.SetHdop(hdop);
        points.push_back(point);
    }
    return points;
}

}  // namespace SeededWalks
