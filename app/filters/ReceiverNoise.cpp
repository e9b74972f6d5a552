/*
 * Turns a fix's HDOP into metres, held between 10 and 30: HDOP 4 gives 20, HDOP 1 gives 10.
 */
#include "app/filters/ReceiverNoise.h"

#include <algorithm>

#include "trackbase/TrackPoint.h"

namespace ReceiverNoise {

double Metres(const TrackPoint& point)
{
    if (!point.HasHdop())
        return METRES;
    const double metres = METRES_PER_HDOP * point.GetHdop();
    if (!(metres > METRES))  // NaN too
        return METRES;
    return std::min(metres, MAX_METRES);
}

}  // namespace ReceiverNoise
