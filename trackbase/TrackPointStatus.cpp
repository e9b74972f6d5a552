/*
 * Changes single fields of the packed status, each through SetField, which leaves the bits of the
 * other fields alone.
 */
#include "trackbase/TrackPointStatus.h"

#include <algorithm>

static_assert((TrackPointStatus::MODE_INVALID | TrackPointStatus::MODE_INSERTED |
               TrackPointStatus::MODE_TIME_ASSIGNED) <= 0x0F,
              "the mode bits fit their four bits");

void TrackPointStatus::SetMode(Mode mode, bool on)
{
    const unsigned bits = on ? (ModeBits() | mode) : (ModeBits() & ~static_cast<unsigned>(mode));
    SetField(MODE_MASK, MODE_SHIFT, bits);
}

void TrackPointStatus::SetValid()
{
    SetMode(MODE_INVALID, false);
}

void TrackPointStatus::SetFilterReason(int reason)
{
    // Clamping comes before the mask, which would otherwise turn 1048576 into 0 and -1 into the
    // largest reason.
    SetField(REASON_MASK, 0, static_cast<uint64_t>(std::clamp(reason, 0, MAX_FILTER_REASON)));
    SetMode(MODE_INVALID, true);
}

void TrackPointStatus::SetPenalty(unsigned short penalty)
{
    SetField(0xFFFF, PENALTY_SHIFT, penalty);
}

void TrackPointStatus::SetExtrasId(uint32_t id)
{
    // Masking an oversized id would make it point at another entry.
    SetField(MAX_EXTRAS_ID, EXTRAS_SHIFT, id <= MAX_EXTRAS_ID ? id : 0);
}
