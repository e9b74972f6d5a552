#pragma once

#include "app/document/model/CalcDataGeneralI.h"
#include "app/document/model/TrackPtNavI.h"
#include "trackbase/TrackPointEx.h"

// Reading a track object's points by index. The getters return false, leaving out untouched,
// for an index that holds no point.
class TrackMainI
{
public:
    virtual ~TrackMainI() = default;

    virtual const CalcDataGeneralI& GetCalcData() const = 0;
    virtual const TrackPtNavI& GetNav() const = 0;
    // The point with its calculated values.
    virtual bool GetPointEx(int index, TrackPointEx& out) const = 0;
    virtual bool GetPoint(int index, TrackPoint& out) const = 0;
    // Longitude, latitude, elevation.
    virtual bool GetPosition(int index, double& x, double& y, double& z) const = 0;
    // The tree node id.
    virtual int GetId() const = 0;
    // Valid and filtered points together.
    virtual int GetPointCount() const = 0;
};
