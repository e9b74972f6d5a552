// The GPS data library's NMEA reader on RMC lines of any talker.
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/NmeaTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NmeaTrackReader reader;
    return FuzzPimRead(reader, TrackFormats::Nmea(), "nmea", data, size);
}
