// One "trkpt" text read straight from the text, as the stream parser reads most points, against
// the same text parsed as a TinyXML element: whatever the text reader takes must come out the
// same.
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
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n%s\n", text.c_str(), difference.c_str());
        std::abort();
    }
    return 0;
}
