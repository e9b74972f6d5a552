// The GPS data library's NMEA reader on "$PMGNTRK" lines.
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/NmeaTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NmeaTrackReader reader;
    return FuzzPimRead(reader, TrackFormats::MagellanSd(), "log", data, size);
}
