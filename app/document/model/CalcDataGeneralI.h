#pragma once

#include "app/document/model/TrackBox.h"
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
    // The records of the points first to last where they lie side by side (a segment's own);
    // null where they do not (a composite's lie in its members) or the range leaves the track.
    // Drawing reads a run of points this way rather than a call per point.
    virtual const CalcTrackParams* GetParamsBlock(int first, int last) const
    {
        (void)first;
        (void)last;
        return nullptr;
    }
};
