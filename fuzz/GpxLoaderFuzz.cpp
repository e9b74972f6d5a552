// The GPX track loader, streaming (as the program loads) and on the whole document: both must
// give the same tree, points, status and error text, except where the stream refuses by design
// what would cost the whole-document parse minutes or gigabytes.
#include <cstdio>
#include <cstdlib>

#include "core/String.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzLoad.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/OperationProgress.h"
#include "trackio/tests/TrackDump.h"

namespace {

bool Refused(const std::wstring& path)
{
    GpxParsedDocument document;
    NoOperationProgress progress;
    return GpxStreamParser(path, GpxTrackLoader::MAX_FILE_SIZE, progress).Parse(document) ==
           GpxStreamParser::REFUSED;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GpxTrackLoader::PrepareXmlParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("gpx");
    file.Write(data, size);
    FuzzLoadAs(TFT_GPX, file.GetPath());
    if (Refused(file.GetPath()))
        return 0;
    const std::string path = String::WideToUtf8(file.GetPath());
    const LoadOutcome streamed = LoadGpx(path, true);
    const LoadOutcome whole = LoadGpx(path, false);
    if (streamed.status != whole.status || streamed.error != whole.error ||
        streamed.DumpTree() != whole.DumpTree() || streamed.DumpPoints() != whole.DumpPoints()) {
        std::fprintf(stderr, "streamed: %d %s\n%s%s\nwhole: %d %s\n%s%s\n", streamed.status,
                     String::WideToUtf8(streamed.error).c_str(), streamed.DumpTree().c_str(),
                     streamed.DumpPoints().c_str(), whole.status,
                     String::WideToUtf8(whole.error).c_str(), whole.DumpTree().c_str(),
                     whole.DumpPoints().c_str());
        std::abort();
    }
    return 0;
}
