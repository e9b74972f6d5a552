#include "core/MonotonicClock.h"

#include <chrono>

namespace {

class SystemClock : public MonotonicClock
{
public:
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Made while the library loads, so its start is the process start for every user.
const boost::shared_ptr<MonotonicClock> g_systemClock(new SystemClock);

}  // namespace

boost::shared_ptr<MonotonicClock> MonotonicClock::System()
{
    return g_systemClock;
}
