#pragma once

// The key of a track file format: loaders and savers are registered under it (see
// TrackFormatRegistry.cpp). The numbers are stored by the main program and must not change.
enum TrackFileType
{
    TFT_UNKNOWN = 0,  // passed to LoadManager::Verify, asks for detection
    TFT_NMEA = 1,
    TFT_RESERVED_2 = 2,  // no reader; still subject to the size limit of GPX
    TFT_TBV = 3,         // "$PMGNTRK" track lines
    TFT_RESERVED_4 = 4,
    TFT_GPX = 5,
    TFT_FMC = 6,
    TFT_RAW = 7,
    TFT_CSV = 8
};
