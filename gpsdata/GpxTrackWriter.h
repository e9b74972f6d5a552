#pragma once

#include "gpsdata/TrackWriter.h"

// Writes one track as a GPX 1.1 document for the format "GPX XML": the track's metadata, then
// one trk with its name, comments, type and links and all points in one trkseg (the segment
// starts are not written). A point with a negative status carries extensions/valid "0". Texts
// that are empty are left out. Positions have 6 decimals, elevations 2, all locale-free.
class GpxTrackWriter : public TrackWriter
{
public:
    void GetFormats(std::vector<TrackFormat>& formats) override;
    TrackConvTask::Status Write(const std::wstring& path, const TrackFormat& format,
                                const Pim::Track& track) override;
};
