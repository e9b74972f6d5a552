#pragma once

#include <vector>

#include "trackbase/TrackDataI.h"

// The points of one track segment, in track order. The loaders append to points and the main
// program edits it directly.
class TrackData : public TrackDataI
{
public:
    TrackData() = default;

    int GetPointCount() const override { return static_cast<int>(points.size()); }
    TrackPoint& GetTrackPoint(int index) override;
    const TrackPoint& GetTrackPoint(int index) const override;

    // A fresh default point for an index out of range; one per thread, reset on every call.
    static TrackPoint& Scratch();

    // Room for count points. For a vector that is filled in one go right after, a large one
    // is asked for huge pages: they spare the thousands of page faults of first writing it.
    void ReservePoints(size_t count);

    std::vector<TrackPoint> points;
    // The TrackPointGpsParams::Param bits the track's points carry; set by the loaders.
    int paramsValidity = 0;
};
