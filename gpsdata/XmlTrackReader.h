#pragma once

#include <string>

#include "gpsdata/TrackReader.h"

// The base of the readers of XML track files: one format, recognised by the start of its root
// element in the first bytes. A file that is no regular file gives CANNOT_OPEN, one above
// MAX_FILE_SIZE FILE_TOO_LARGE (the reader holds the whole file in memory, and a document of
// more tags and attributes than one tree may have is walked); then the reader reports 12
// percent and reads the document.
class XmlTrackReader : public TrackReader
{
public:
    static const long long MAX_FILE_SIZE = 100LL * 1024 * 1024;

    void GetFormats(std::vector<TrackFormat>& formats) override;
    TrackFormat Identify(const char* bytes, int length) override;
    TrackConvTask::Status Read(const std::wstring& path, const TrackFormat& format,
                               std::vector<Pim::Track>& tracks) override;

protected:
    XmlTrackReader(const TrackFormat& format, const std::string& rootStart);

    virtual TrackConvTask::Status ReadDocument(const std::wstring& path,
                                               std::vector<Pim::Track>& tracks) = 0;

private:
    TrackFormat m_format;
    std::string m_rootStart;
};
