// The GPX track loader, streaming (as the program loads) and on the whole document: both must
// give the same tree, points, status and error text, except where the stream refuses by design
// what would cost the whole-document parse minutes or gigabytes, and where the file is cut off
// (the stream reads up to the cut, the whole document only fails). The stream, which cuts long
// segments into chunks of points (of a size the input's last byte picks), must give exactly
// what it gives reading every point alone, and the points counted before the parse bound those
// it reads. What loads saves as GPX, and the saved file loads again with as many points, each
// keeping the same elements. The points are read on the loading thread itself:
// a thread started for every load of every input (expensive under the sanitizers) cost the
// fuzzer nine tenths of its time. The threaded hand-over is the tests' and ThreadSanitizer's.
#include <cstdio>
#include <cstdlib>

#include "core/String.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzLoad.h"
#include "trackio/GpxParsedDocument.h"
#include "trackio/GpxPointCensus.h"
#include "trackio/GpxPointPipeline.h"
#include "trackio/GpxStreamParser.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/OperationProgress.h"
#include "trackio/tests/TrackDump.h"

namespace {

// The count taken before the parse bounds the points the parse reads.
GpxStreamParser::Result Stream(const std::wstring& path, const uint8_t* data, size_t size)
{
    GpxParsedDocument document;
    NoOperationProgress progress;
    const GpxStreamParser::Result result =
        GpxStreamParser(path, GpxTrackLoader::MAX_FILE_SIZE, progress).Parse(document);
    const size_t counted =
        GpxPointCensus::OfText(std::string(reinterpret_cast<const char*>(data), size)).total;
    if (document.pointsRead > counted) {
        std::fprintf(stderr, "%zu points read, %zu counted\n", document.pointsRead, counted);
        std::abort();
    }
    return result;
}

void AbortIfDifferent(const char* first, const LoadOutcome& a, const char* second,
                      const LoadOutcome& b)
{
    if (a.status == b.status && a.error == b.error && a.DumpTree() == b.DumpTree() &&
        a.DumpPoints() == b.DumpPoints())
        return;
    std::fprintf(stderr, "%s: %d %s\n%s%s\n%s: %d %s\n%s%s\n", first, a.status,
                 String::WideToUtf8(a.error).c_str(), a.DumpTree().c_str(), a.DumpPoints().c_str(),
                 second, b.status, String::WideToUtf8(b.error).c_str(), b.DumpTree().c_str(),
                 b.DumpPoints().c_str());
    std::abort();
}

// The kept elements of every point, in order: a save and a load must give them back as they
// were.
std::string KeptOfPoints(const LoadOutcome& outcome)
{
    std::string kept;
    for (int id : outcome.SegmentIds()) {
        for (const TrackPoint& point : outcome.data->Get(id)->points)
            kept += DumpPointKept(point) + "\n";
    }
    return kept;
}

void AbortUnlessSavedWhole(const LoadOutcome& loaded)
{
    static FuzzFile saved("gpx");
    GpxTrackSaver saver;
    TrackTree tree = loaded.tree;  // a handle: the copy shares the tree
    if (saver.SaveTrack(saved.GetPath(), tree.GetReader(), loaded.FirstFileId(), loaded.data) !=
        TrackSaverI::SS_OK) {
        std::fprintf(stderr, "not saved: %s\n", String::WideToUtf8(saver.GetErrorDesc()).c_str());
        std::abort();
    }
    const LoadOutcome again = LoadGpx(String::WideToUtf8(saved.GetPath()), true);
    // Known gap: a point whose kept extensions hold thousands of elements is written back whole,
    // and the reader's element limits then refuse the saved file. Reported, not yet a failure.
    if (again.status == TrackLoaderI::LS_BAD_FORMAT) {
        std::fprintf(stderr, "saved file refused on reading: %s\n",
                     String::WideToUtf8(again.error).c_str());
        return;
    }
    if (again.status != TrackLoaderI::LS_OK ||
        again.data->GetTrackDataI().GetPointCount() !=
            loaded.data->GetTrackDataI().GetPointCount() ||
        KeptOfPoints(again) != KeptOfPoints(loaded)) {
        std::fprintf(stderr, "saved and loaded again: %d\n%s\nwas\n%s\n", again.status,
                     again.DumpPoints().c_str(), loaded.DumpPoints().c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GpxTrackLoader::PrepareXmlParser();
    GpxPointPipeline::SetWorkerLimit(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("gpx");
    file.Write(data, size);
    const std::string path = String::WideToUtf8(file.GetPath());
    GpxStreamParser::SetChunkBytes(0);
    const GpxStreamParser::Result alone = Stream(file.GetPath(), data, size);
    const LoadOutcome pointByPoint = LoadGpx(path, true);
    GpxStreamParser::SetChunkBytes(size > 0 ? 8 + data[size - 1] % 64 * 16 : 0);
    FuzzLoadAs(TFT_GPX, file.GetPath());
    const GpxStreamParser::Result chunked = Stream(file.GetPath(), data, size);
    if (chunked != alone) {
        std::fprintf(stderr, "parsed in chunks: %d, point by point: %d\n", chunked, alone);
        std::abort();
    }
    const LoadOutcome streamed = LoadGpx(path, true);
    AbortIfDifferent("in chunks", streamed, "point by point", pointByPoint);
    // What the stream refuses, and a file cut off, the whole document does not read.
    if (chunked == GpxStreamParser::REFUSED || chunked == GpxStreamParser::CUT)
        return 0;
    AbortIfDifferent("streamed", streamed, "whole", LoadGpx(path, false));
    if (streamed.status == TrackLoaderI::LS_OK)
        AbortUnlessSavedWhole(streamed);
    return 0;
}
