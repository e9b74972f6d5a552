#pragma once

#include "core/Time.h"
#include "external/math/TVector2.h"
#include "external/math/TVector3.h"

// Where and when a point was recorded: longitude (x) and latitude (y) in degrees, elevation
// (z) in metres, and the UTC time (null when the point has none).
class TrackPointBase
{
public:
    TrackPointBase() = default;
    TrackPointBase(const TVector3<double>& where, const Time& when) : position(where), time(when) {}

    TVector2<double> Get2D() const { return TVector2<double>(position.x, position.y); }

    TVector3<double> position;
    Time time;
};
