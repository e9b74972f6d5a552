#pragma once

#include "app/mapview/view/CoordTransformI.h"
#include "trackbase/TrackPoint.h"

class TrackData;

// A point the user adds between two points of a segment, as functions of the neighbours.
namespace PointInsertion {

// Where q lies between p1 and p2, from 0 to 1: the mean of the fractions along x and y that
// are strictly inside, the one that is when only one is, else one half.
double Fraction(const TrackPoint& p1, const TrackPoint& p2, const GeoPoint& q);
// Position, elevation and time at that fraction, marked as inserted. The time is null, and the
// point has no elevation, when either neighbour has none (a mean with a missing value is none).
TrackPoint Interpolate(const TrackPoint& p1, const TrackPoint& p2, const GeoPoint& q);
// The index to insert at so that times stay in order: the first after first whose time is
// later than time, at most second (filtered points may lie between the two ends).
int InsertionIndex(const TrackData& points, int first, int second, const Time& time);

}  // namespace PointInsertion
