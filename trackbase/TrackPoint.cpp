#include "trackbase/TrackPoint.h"

void TrackPoint::SetPosFixType(PositionFixType type)
{
    TrackPointGpsParams::SetPosFixType(type);
    if (type == FIX_NONE)
        SetFilterReason(REASON_NO_FIX);
}

const TrackPoint& TrackPoint::Default()
{
    static const TrackPoint point;
    return point;
}
