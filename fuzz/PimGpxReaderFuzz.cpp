// The GPS data library's own GPX reader.
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/GpxTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GpxTrackReader reader;
    return FuzzPimRead(reader, TrackFormats::GpxXml(), "gpx", data, size);
}
