#pragma once

#include "external/math/TMath.h"
#include "external/math/TVector3.h"
#include "trackbase/TrackPoint.h"

// The bounds of a set of points: minimum and maximum longitude, latitude and elevation. A box
// of no points has every minimum at the largest double and every maximum at its negative, so
// uniting with it changes nothing; it is never the all-zero box, which would claim the point
// 0, 0, 0.
struct TrackBox
{
    TVector3<double> min{TMath<double>::MAX_REAL, TMath<double>::MAX_REAL, TMath<double>::MAX_REAL};
    TVector3<double> max{-TMath<double>::MAX_REAL, -TMath<double>::MAX_REAL,
                         -TMath<double>::MAX_REAL};

    // True while no point has widened it.
    bool IsEmpty() const { return !(min.x <= max.x); }
    void Add(const TVector3<double>& point);
    // The point's position; its elevation only when it has one.
    void Add(const TrackPoint& point);
};

// Widens box by other: each minimum takes other's when that is strictly smaller, each maximum
// when strictly larger. A NaN on either side replaces nothing.
void UniteBoundingBoxes(TrackBox& box, const TrackBox& other);
