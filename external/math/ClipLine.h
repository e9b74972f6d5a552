#pragma once

#include "external/math/TAABox2.h"
#include "external/math/TVector2.h"

// What ClipLine did to a segment; callers use the numeric values.
enum IntxnResult2
{
    INTXN_NONE = 0,     // nothing of the segment lies in the box
    INTXN_LEAVES = 1,   // the start is inside, the end was cut
    INTXN_ENTERS = 2,   // the start was cut, the end is inside
    INTXN_CROSSES = 3,  // both ends were cut
    INTXN_INSIDE = 4,   // the whole segment lies in the box, nothing was cut
};

// Clips the segment a-b to the box, edges included, and replaces a and b by the ends of the
// visible part. With INTXN_NONE, a and b are left as they were. A segment touching the box only
// at a corner may count as visible or not. A box with its minimum above its maximum, or a
// segment with a coordinate that is not finite, shows nothing.
IntxnResult2 ClipLine(const TAABox2<double>& box, TVector2<double>& a, TVector2<double>& b);
