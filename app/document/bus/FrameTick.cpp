/*
 * Keeps both slot groups and the running flag in one process-wide object, so connecting and firing
 * meet on the same signals.
 */
#include "app/document/bus/FrameTick.h"

#include "app/document/bus/FlagGuard.h"
#include "core/Singleton.h"

namespace {

class FrameTick
{
public:
    FrameTickSignal first;
    FrameTickSignal late;
    bool firing = false;
};

FrameTick& Tick()
{
    return Singleton<FrameTick>::Instance();
}

}  // namespace

boost::signals2::connection ConnectFrameTick(const FrameTickSignal::slot_type& slot)
{
    return Tick().first.connect(slot);
}

boost::signals2::connection ConnectFrameTickLate(const FrameTickSignal::slot_type& slot)
{
    return Tick().late.connect(slot);
}

std::size_t CountFrameTickLate()
{
    return Tick().late.num_slots();
}

void FireFrameTick()
{
    FrameTick& tick = Tick();
    if (tick.firing)
        return;
    // Must come after the check: a guard made by a nested call would clear the flag on leaving,
    // while the outer tick still runs.
    FlagGuard guard(tick.firing);
    tick.first();
    tick.late();
}
