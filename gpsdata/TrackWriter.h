#pragma once

#include <string>
#include <vector>

#include "gpsdata/TrackConvTask.h"
#include "gpsdata/TrackFormat.h"
#include "gpsdata/TrackProgress.h"

namespace Pim {
class Track;
}

// A writer of one track file format for the track saver. A writer replaces the file only once
// the new one is completely written, so a failed or cancelled write (any status but DONE)
// leaves the previous file as it was. It stops with CANCELLED when its progress callback
// answers false.
class TrackWriter : public TrackProgressReporter
{
public:
    virtual ~TrackWriter() = default;

    // Appends the formats the writer handles.
    virtual void GetFormats(std::vector<TrackFormat>& formats) = 0;
    // WRONG_FORMAT for a format the writer does not handle, CANNOT_OPEN when the file cannot
    // be created or written.
    virtual TrackConvTask::Status Write(const std::wstring& path, const TrackFormat& format,
                                        const Pim::Track& track) = 0;
};
