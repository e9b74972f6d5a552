#pragma once

#include "trackbase/TrackPoint.h"

// Changing a track object's points. An index that holds no point changes nothing.
class TrackUpdaterI
{
public:
    virtual ~TrackUpdaterI() = default;

    // With full set: checks the times, rebuilds the point lists and recalculates every point
    // (a composite takes its members' counts and lengths again, whatever full says).
    virtual void Update(bool full) = 0;
    virtual void Reserved() = 0;
    virtual void DeletePoint(int index) = 0;
    virtual void SetPoint(int index, const TrackPoint& point) = 0;
    // Inserts before index; index equal to the point count appends.
    virtual void InsertPoint(int index, const TrackPoint& point) = 0;
    // The status inside the point, for the caller to change in place; for an index that holds
    // no point a scratch status whose changes go nowhere. Never null.
    virtual TrackPointStatus* GetPointStatus(int index) = 0;
    // Removes the filtered points; returns how many there were.
    virtual int DeleteFilteredPoints() = 0;
    // Makes every point valid, then runs the full update (which marks bad times again).
    virtual void RestoreFilteredPoints() = 0;
};
