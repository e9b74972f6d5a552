#pragma once

#include <type_traits>

#include "trackbase/TrackPointBase.h"
#include "trackbase/TrackPointGpsParams.h"
#include "trackbase/TrackPointStatus.h"

// One recorded fix. Points live by value in large vectors and are copied member by member, so
// the record stays trivially copyable and one cache line long.
class TrackPoint : public TrackPointBase, public TrackPointStatus, public TrackPointGpsParams
{
public:
    // Position 0, 0, 0, null time, valid, no receiver values.
    TrackPoint() = default;
    TrackPoint(const TVector3<double>& position, const Time& time) : TrackPointBase(position, time)
    {}

    // As the receiver values' setter; a point without a fix is also filtered out with
    // REASON_NO_FIX.
    void SetPosFixType(PositionFixType type);

    // The elevation is position.z in metres when the point has one. A file may record a point
    // without (a GPX point without <ele>, an RMC-only fix): that is no elevation, as a null
    // time is no time, never 0 m. A point made with a position has one; a point without keeps
    // z at 0, so code that reads z must ask first.
    bool HasElevation() const { return !IsElevationMissing(); }
    void SetElevation(double metres);
    void ClearElevation();

    // The default point, for where a point reference is needed and none exists.
    static const TrackPoint& Default();
};

static_assert(std::is_trivially_copyable<TrackPoint>::value, "points are copied as plain memory");
static_assert(sizeof(TrackPoint) == 64, "a point is one cache line");
