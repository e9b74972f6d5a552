#include "trackbase/TrackPointStatus.h"

void TrackPointStatus::SetMode(Mode mode, bool on)
{
    if (on)
        m_mode |= mode;
    else
        m_mode &= static_cast<unsigned char>(~mode);
}

void TrackPointStatus::SetValid()
{
    SetMode(MODE_INVALID, false);
}

void TrackPointStatus::SetFilterReason(int reason)
{
    m_filterReason = reason;
    SetMode(MODE_INVALID, true);
}
