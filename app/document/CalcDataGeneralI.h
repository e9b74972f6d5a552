#pragma once

#include "app/document/TrackBox.h"
#include "trackbase/CalcTrackParams.h"

// The calculated values of a track object: one CalcTrackParams per point, the boxes of its
// valid and of its filtered points, and a few extremes (speeds in km/h, accelerations in m/s²,
// lengths in metres).
class CalcDataGeneralI
{
public:
    virtual ~CalcDataGeneralI() = default;

    virtual TrackBox GetValidBox() const = 0;
    virtual TrackBox GetFilteredBox() const = 0;
    virtual float GetMaxSpeed() const = 0;
    virtual float GetMinAcceleration() const = 0;
    virtual float GetMaxAcceleration() const = 0;
    // The distance from start of the last valid point.
    virtual double GetLength() const = 0;
    // A zero record for an index out of range.
    virtual CalcTrackParams GetParams(int index) const = 0;
};
