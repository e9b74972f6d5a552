#pragma once

#include <string>

#include "gpsdata/GpsPoint.h"
#include "gpsdata/TrackWriter.h"

namespace Pim {

// Writes the valid points of one track as "$PMGNTRK" lines for the format "Magellan SD":
// latitude and longitude in degrees and minutes with four decimals, whole metres, the time of
// day with hundredths, status "A", no track name, the date, then "*" without checksum digits
// and CR LF. Numbers are written locale-free.
class NmeaTrackWriter : public TrackWriter
{
public:
    void GetFormats(std::vector<TrackFormat>& formats) override;
    TrackConvTask::Status Write(const std::wstring& path, const TrackFormat& format,
                                const Pim::Track& track) override;

    // The line of one point, as written.
    static std::string FormatLine(const GpsPoint& point);
};

}  // namespace Pim
