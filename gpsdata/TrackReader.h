#pragma once

#include <string>
#include <vector>

#include "gpsdata/TrackConvTask.h"
#include "gpsdata/TrackFormat.h"
#include "gpsdata/TrackProgress.h"

namespace Pim {
class Track;
}

// A reader of one or more track file formats for the track loader.
class ITrackReader
{
public:
    virtual ~ITrackReader() = default;

    // Appends the formats the reader handles.
    virtual void GetFormats(std::vector<TrackFormat>& formats) = 0;
    // The format recognised in the first bytes of a file (exactly length bytes, zero bytes
    // included), or the automatic format.
    virtual TrackFormat Identify(const char* bytes, int length) = 0;
    // Reads the file into tracks, which the loader passes empty, and tells how it went (the
    // statuses of TrackConvTask). A format the reader does not handle gives WRONG_FORMAT.
    virtual TrackConvTask::Status Read(const std::wstring& path, const TrackFormat& format,
                                       std::vector<Pim::Track>& tracks) = 0;
};

// The base of the library's readers. A reader stops with CANCELLED when its progress callback
// answers false; tracks it appended before stay in the list.
class TrackReader : public ITrackReader, public TrackProgressReporter
{
protected:
    // The text occurs anywhere in the first length bytes.
    static bool HeadContains(const char* bytes, int length, const std::string& text)
    {
        if (!bytes || length <= 0)
            return false;
        return std::string(bytes, static_cast<size_t>(length)).find(text) != std::string::npos;
    }
};
