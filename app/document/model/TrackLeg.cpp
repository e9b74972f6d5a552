/*
 * Measures the way between two track points and turns it into speeds, headings and accelerations.
 * Measure fills a leg from displacement, elevations and times, and Speed and Velocity divide by
 * its duration. TrackLegCache hands the same leg back while the same pair of indices is asked for.
 * SetLegValues and SetAccelerations then write the legs around a point into its record, changing
 * km and km/h to metres and m/s² where needed.
 */
#include "app/document/model/TrackLeg.h"

#include <cmath>

#include "trackbase/TrackPointMethods.h"

TrackLeg TrackLeg::Measure(const TrackPoint& from, const TrackPoint& to)
{
    TrackLeg leg;
    leg.eastNorth = TrackPointMethods::GetVector(from, to);
    leg.km = leg.eastNorth.Length();
    leg.heading = TrackPointMethods::GetHeadingOf(leg.eastNorth);
    // A point without elevation is not at 0 m: the leg is taken as level.
    if (from.HasElevation() && to.HasElevation())
        leg.climb = to.position.z - from.position.z;
    leg.seconds = (to.time - from.time).GetInSeconds();
    return leg;
}

double TrackLeg::Speed() const
{
    // A zero or negative duration gives 0 here, so callers need no check of their own. Half a km
    // in 60 s gives 30 km/h.
    const double hours = seconds / 3600;
    return hours > 0 ? km / hours : 0;
}

TVector2<double> TrackLeg::Velocity() const
{
    const double hours = seconds / 3600;
    return hours > 0 ? eastNorth * (1 / hours) : TVector2<double>();
}

TrackLeg TrackLegCache::Get(int from, int to)
{
    // The index pair is the whole key: a point changed after its leg was measured goes unnoticed.
    if (from != m_from || to != m_to) {
        m_leg = TrackLeg::Measure(m_points[from], m_points[to]);
        m_from = from;
        m_to = to;
    }
    return m_leg;
}

void SetLegValues(const TrackLeg& in, CalcTrackParams& params)
{
    params.legLength = in.km * 1000;
    // A leg of 0.03 km with 40 m of climb is 30 m flat and 50 m in space.
    params.legLengthSpace = std::sqrt(params.legLength * params.legLength + in.climb * in.climb);
    params.speed = static_cast<float>(in.Speed());
    params.heading = static_cast<float>(in.heading);
}

void SetAccelerations(const TrackLeg& in, const TrackLeg& out, double secondsAcross,
                      CalcTrackParams& params)
{
    const double half = secondsAcross * 0.5;
    // A leg without time (fixes in one whole second of a coarse logger) has no velocity to
    // change from or to.
    if (!(half > 0) || !(in.seconds > 0) || !(out.seconds > 0)) {
        params.acceleration = params.accelerationSize = 0;
        params.accelerationTang = params.accelerationNorm = 0;
        return;
    }
    // Each leg's velocity stands for the middle of the leg, and the two middles lie half the whole
    // time apart. From 36 to 54 km/h straight on with 10 s across: 18 / (3.6 * 5) = 1 m/s².
    const TVector2<double> accel = (out.Velocity() - in.Velocity()) * (1 / (3.6 * half));
    double along = 0;
    double across = 0;
    TrackPointMethods::SplitAccelOf(in.Velocity(), accel, along, across);
    // Only the change of speed counts here: a turn at constant speed gives 0, while
    // accelerationSize does not.
    params.acceleration = static_cast<float>((out.Speed() / 3.6 - in.Speed() / 3.6) / half);
    params.accelerationSize = static_cast<float>(accel.Length());
    params.accelerationTang = static_cast<float>(along);
    params.accelerationNorm = static_cast<float>(across);
}
