// The GPS data library's OziExplorer track point reader.
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/OziTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OziTrackReader reader;
    return FuzzPimRead(reader, TrackFormats::OziExplorer(), "plt", data, size);
}
