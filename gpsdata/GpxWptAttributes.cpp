/*
 * Puts the numeric fields back to the values a new record starts with.
 */
#include "gpsdata/GpxWptAttributes.h"

namespace Gpx {

void WptAttributes::SetDefault()
{
    magvar = 0;
    geoidheight = 0;
    fix = FIX_NOT_GIVEN;
    sat = 0;
    hdop = 0;
    vdop = 0;
    pdop = 0;
    ageofdgpsdata = 0;
    dgpsid = 0;
}

}  // namespace Gpx
