/*
 * Changes a point's fix type or elevation together with the flag that goes with it.
 */
#include "trackbase/TrackPoint.h"

void TrackPoint::SetPosFixType(PositionFixType type)
{
    TrackPointGpsParams::SetPosFixType(type);
    // A later call with another type does not take this reason back.
    if (type == FIX_NONE)
        SetFilterReason(REASON_NO_FIX);
}

void TrackPoint::SetElevation(double metres)
{
    position.z = metres;
    SetElevationMissing(false);
}

void TrackPoint::ClearElevation()
{
    position.z = 0;
    SetElevationMissing(true);
}

const TrackPoint& TrackPoint::Default()
{
    static const TrackPoint point;
    return point;
}
