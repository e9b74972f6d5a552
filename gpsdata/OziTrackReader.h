#pragma once

#include "gpsdata/TrackReader.h"

// Reads an OziExplorer track point file (.plt): six header lines, then one point a line:
// latitude, longitude (decimal degrees), new-segment flag, altitude in feet (-777: none, the
// last altitude given is kept; before any was given the point has none), date as days since
// 1899-12-30, date text and time text. A point whose new-segment flag is set starts a new track
// unless the current one is empty. Lines without both coordinates, a date, a time of the calendar
// or a position other than 0, 0 give no point, nor do positions that are no place on the earth.
//
// Statuses: CANNOT_OPEN (no regular file, or an empty one), NOTHING_FOUND (no point).
class OziTrackReader : public TrackReader
{
public:
    void GetFormats(std::vector<TrackFormat>& formats) override;
    TrackFormat Identify(const char* bytes, int length) override;
    TrackConvTask::Status Read(const std::wstring& path, const TrackFormat& format,
                               std::vector<Pim::Track>& tracks) override;
};
