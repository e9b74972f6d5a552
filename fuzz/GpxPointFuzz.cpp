// One "trkpt" text read straight from the text, as the stream parser reads most points, against
// the same text parsed as a TinyXML element: whatever the text reader takes must come out the
// same. The stream parser's scan of the text, with limits taken from its first bytes, must find
// what the general scan finds, also where a read block would cut it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "trackio/GpxTrackLoader.h"
#include "trackio/tests/GpxPointCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GpxTrackLoader::PrepareXmlParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool readAsText = false;
    const std::string difference =
        GpxPointCheck::Compare(GpxPointCheck::Reader(), text, readAsText);
    const size_t maxDepth = size > 0 && data[0] % 4 == 0 ? data[0] / 4 : 998;
    const size_t maxNodes = size > 1 && data[1] % 4 == 0 ? data[1] : 10000;
    const std::string scans = GpxPointCheck::CompareScans(text, maxDepth, maxNodes);
    if (!difference.empty() || !scans.empty()) {
        std::fprintf(stderr, "%s\n%s%s\n", text.c_str(), difference.c_str(), scans.c_str());
        std::abort();
    }
    return 0;
}
