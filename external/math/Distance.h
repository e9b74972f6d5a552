#pragma once

#include "external/math/TVector2.h"

// Distances from a point to the segment a-b (not to the infinite line through it). A segment
// with a == b is the point a.
namespace Distance {

double PtToLineSq(const TVector2<double>& p, const TVector2<double>& a, const TVector2<double>& b);

// The distance, with the point of the segment nearest to p written to closest.
double PtToLineEx(const TVector2<double>& p, const TVector2<double>& a, const TVector2<double>& b,
                  TVector2<double>& closest);

}  // namespace Distance
