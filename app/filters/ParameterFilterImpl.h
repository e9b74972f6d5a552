#pragma once

#include <boost/function.hpp>

#include "app/filters/BasicFilter.h"

class TrackI;

namespace Filter {

// The first point a filter rejected: its index in the examined track and the reason value;
// {-1, 0} when none.
struct Result
{
    int index = -1;
    int reason = 0;
};

// Examines a whole track, as the point-filter run asks.
typedef boost::function<Result(const TrackI&)> PointTest;

}  // namespace Filter

// The limits of one filter-by-value run, asked in order: the first limit that rejects a point
// decides its reason.
class ParameterFilterImpl
{
public:
    BasicFilterList& GetFilters() { return m_filters; }

    // Tests the points 1 to n - 1 of the track (the first point has no leg of its own); tracks
    // of fewer than three points are never rejected from.
    Filter::Result Test(const TrackI& track) const;

private:
    BasicFilterList m_filters;
};
