#pragma once

#include <time.h>

// The CPU time of the whole process so far, in milliseconds: a bound on work that a busy
// machine does not stretch, as it stretches the time on the clock.
inline long ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}
