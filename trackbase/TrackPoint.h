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

    // The default point, for where a point reference is needed and none exists.
    static const TrackPoint& Default();
};

static_assert(std::is_trivially_copyable<TrackPoint>::value, "points are copied as plain memory");
static_assert(sizeof(TrackPoint) == 64, "a point is one cache line");
