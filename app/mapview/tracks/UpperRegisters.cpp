/*
 * Issues the AVX clearing instruction on x86 processors that have it; elsewhere the call is empty.
 */
#include "app/mapview/tracks/UpperRegisters.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

// The attribute permits AVX code here without enabling it for the whole build.
__attribute__((target("avx"))) void ZeroUpper()
{
    _mm256_zeroupper();
}

}  // namespace

void ClearUpperVectorRegisters()
{
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (hasAvx)
        ZeroUpper();
}

#else

void ClearUpperVectorRegisters() {}

#endif
