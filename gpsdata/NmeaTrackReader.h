#pragma once

#include "gpsdata/TrackReader.h"

// Reads a log of NMEA-style lines into one track: "$PMGNTRK" lines for the format "Magellan
// SD", RMC lines of any talker ("$GPRMC", "$GNRMC" ...) for "NMEA" and "SD Cicerino". Files of
// "$PMGNTRK" lines are recognised as "Magellan SD", other files of RMC lines as "SD Cicerino".
//
// A "$PMGNTRK" line gives a point, valid or not, when its checksum is right (or missing) and it
// has at least 10 fields with a time of day; an RMC line gives a valid point when it has a
// fix ("A"), a time, a date and a position other than 0, 0. Lines end at "*"; lines that give
// no point, or whose position is no number or no place on the earth, are passed over.
//
// Statuses: CANNOT_OPEN (no regular file, or an empty one), NOTHING_FOUND (no point).
class NmeaTrackReader : public TrackReader
{
public:
    void GetFormats(std::vector<TrackFormat>& formats) override;
    TrackFormat Identify(const char* bytes, int length) override;
    TrackConvTask::Status Read(const std::wstring& path, const TrackFormat& format,
                               std::vector<Pim::Track>& tracks) override;
};
