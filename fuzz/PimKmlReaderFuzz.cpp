// The GPS data library's KML reader.
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/KmlTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static KmlTrackReader reader;
    return FuzzPimRead(reader, TrackFormats::GoogleEarth(), "kml", data, size);
}
