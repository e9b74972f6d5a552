// The RTF reader of the rich text view (the licence text).
#include <string>

#include "baseui/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<Rtf::Run> runs =
        Rtf::Read(std::string(reinterpret_cast<const char*>(data), size));
    size_t total = 0;
    for (const Rtf::Run& run : runs)
        total += run.text.size();
    // No run grows beyond what the input could spell.
    if (total > size * 2 + 16)
        __builtin_trap();
    return 0;
}
