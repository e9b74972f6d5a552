/*
 * Runs two sets of slots on each frame tick, first the ordinary ones and then the late ones. Both
 * signals live in one shared object, as does the flag that drops a tick fired from inside a slot
 * instead of nesting it.
 */
#include "app/document/FrameTick.h"

#include "core/Singleton.h"

namespace {

class FrameTick
{
public:
    FrameTickSignal first;
    FrameTickSignal late;
    bool firing = false;
};

class FiringGuard
{
public:
    explicit FiringGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FiringGuard() { m_flag = false; }
    FiringGuard(const FiringGuard&) = delete;
    FiringGuard& operator=(const FiringGuard&) = delete;

private:
    bool& m_flag;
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

void FireFrameTick()
{
    FrameTick& tick = Tick();
    if (tick.firing)
        return;
    // Clears the flag even when a slot throws; left set, it would make each later tick return
    // early.
    FiringGuard guard(tick.firing);
    tick.first();
    tick.late();
}
