#pragma once

#include "trackio/TrackLoaderI.h"

// Reads a log of NMEA 0183 sentences into one track of one segment. Sentences are decoded and
// gathered into epochs by their time of day, however the receiver interleaved them
// (NmeaOpenEpochs); an epoch becomes a point when it has a time, a valid status and a position,
// dated from its own date or from its neighbours' (NmeaEpochPoints). Receiver values (speed,
// course, dilutions, satellites, fix mode) go with the point when the epoch carried them. Any
// bytes are safe to feed: what is not a sentence is skipped in bounded memory.
class NmeaTrackLoader : public TrackLoaderI
{
public:
    std::string GetDefaultExt() const override { return "nmea"; }
    // "$GP" anywhere, a standard sentence of another GNSS talker ("$GNRMC,"), or "$PTNL,GGK".
    bool Sniff(const char* head, int length) const override;

protected:
    // 10 with points; 9 without (with a reason when the log has fixes but no date); 7 when the file
    // cannot be opened or read; 2 when cancelled (checked at every percent of progress). The
    // error text counts the position sentences left out as damaged (their time unreadable).
    LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                    boost::shared_ptr<TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;
};
