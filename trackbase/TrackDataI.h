#pragma once

#include "trackbase/TrackPoint.h"

// Read and write access to a sequence of points by index.
class TrackDataI
{
public:
    virtual ~TrackDataI() = default;

    virtual int GetPointCount() const = 0;
    // index must be 0 to GetPointCount() - 1. Outside that range the const overload gives the
    // default point and the other a scratch default point whose changes go nowhere, so a
    // caller's slip never reads or writes past the end.
    virtual TrackPoint& GetTrackPoint(int index) = 0;
    virtual const TrackPoint& GetTrackPoint(int index) const = 0;
};
