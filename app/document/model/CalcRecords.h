#pragma once

#include <algorithm>
#include <vector>

#include "app/document/model/TrackLeg.h"

// The walk that measures the calculated records of a run of points, shared by the calculation
// of a track as it is and the one made ahead for marks that are still to be written.
//
// A valid point is measured against the nearest valid points before and after it, a filtered
// point against its direct neighbours; a valid point with no valid point before it has no leg.
// Every field but the distance from start is written.
//
// The validity tells each point's state and its nearest valid point strictly before (Prev) and
// after (Next) an index, -1 for none. Visit takes each record once it is measured, with the
// point's index and validity; its distance from start is 0.
template <class Validity, class Visit>
void MeasureRecords(const std::vector<TrackPoint>& points, const Validity& validity, int first,
                    int last, Visit&& visit)
{
    const int lastIndex = static_cast<int>(points.size()) - 1;
    int previousValid = validity.Prev(first);
    int nextValid = validity.Next(first);
    TrackLegCache legs(points);
    for (int i = first; i <= last; ++i) {
        const bool valid = validity.IsValid(i);
        int previous = std::max(i - 1, 0);
        int next = std::min(i + 1, lastIndex);
        bool hasPrevious = i > 0;
        bool hasNext = i < lastIndex;
        if (valid) {
            if (nextValid >= 0 && i >= nextValid)
                nextValid = validity.Next(i);
            // With no valid point before it the point has no leg, however far a filtered
            // neighbour lies.
            previous = previousValid >= 0 ? previousValid : i;
            hasPrevious = previousValid >= 0;
            next = nextValid >= 0 ? nextValid : next;
            hasNext = nextValid >= 0;
            previousValid = i;
        }
        CalcTrackParams params;
        // Without a previous point the leg starts at the point itself: no length, speed or
        // heading.
        const TrackLeg in = legs.Get(previous, i);
        SetLegValues(in, params);
        if (hasPrevious && hasNext) {
            const TrackLeg out = legs.Get(i, next);
            SetAccelerations(in, out, (points[next].time - points[previous].time).GetInSeconds(),
                             params);
        } else {
            params.acceleration = params.accelerationSize = 0;
            params.accelerationTang = params.accelerationNorm = 0;
        }
        visit(i, valid, params);
    }
}
