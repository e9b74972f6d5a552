// The GPS data library's format detection from a file's first bytes, and the read of whatever
// format was detected, as a load with the automatic format does it.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/GpxTrackReader.h"
#include "gpsdata/KmlTrackReader.h"
#include "gpsdata/NmeaTrackReader.h"
#include "gpsdata/OziTrackReader.h"
#include "gpsdata/TrackLoader.h"

namespace {

// The built-in readers in the loader's order of asking.
std::vector<std::unique_ptr<TrackReader>> MakeReaders()
{
    std::vector<std::unique_ptr<TrackReader>> readers;
    readers.push_back(std::make_unique<GpxTrackReader>());
    readers.push_back(std::make_unique<KmlTrackReader>());
    readers.push_back(std::make_unique<NmeaTrackReader>());
    readers.push_back(std::make_unique<OziTrackReader>());
    return readers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("dat");
    static TrackLoader loader;  // no file is opened, so its thread never starts
    static const std::vector<std::unique_ptr<TrackReader>> readers = MakeReaders();
    file.Write(data, size);
    const TrackFormat detected = loader.AutodetectFormat(file.GetPath());
    const int head = static_cast<int>(std::min<size_t>(size, 1000));
    for (const auto& reader : readers) {
        std::vector<TrackFormat> formats;
        const TrackFormat identified = reader->Identify(reinterpret_cast<const char*>(data), head);
        if (identified.IsUndefined())
            continue;
        if (identified != detected)
            std::abort();  // detection must see the same head and ask in the same order
        FuzzPimReadFile(*reader, detected, file.GetPath());
        return 0;
    }
    if (!detected.IsAuto())
        std::abort();
    return 0;
}
