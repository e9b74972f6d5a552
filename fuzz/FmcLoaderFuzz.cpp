// The fmc reader as the program runs it for a file of that type.
#include "fuzz/FuzzLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzLoadInput(TFT_FMC, "fmc", data, size);
}
