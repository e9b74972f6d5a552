/*
 * Does the checks that come before parsing: Identify looks for the root's start in the first
 * bytes, and Read tests format, opening, size and cancellation in that order before the derived
 * class's ReadDocument gets the path.
 */
#include "gpsdata/XmlTrackReader.h"

#include "core/InputFile.h"
#include "core/LocalPath.h"

XmlTrackReader::XmlTrackReader(const TrackFormat& format, const std::string& rootStart)
    : m_format(format), m_rootStart(rootStart)
{}

void XmlTrackReader::GetFormats(std::vector<TrackFormat>& formats)
{
    formats.push_back(m_format);
}

TrackFormat XmlTrackReader::Identify(const char* bytes, int length)
{
    return HeadContains(bytes, length, m_rootStart) ? m_format : TrackFormat();
}

TrackConvTask::Status XmlTrackReader::Read(const std::wstring& path, const TrackFormat& format,
                                           std::vector<Pim::Track>& tracks)
{
    if (format != m_format)
        return TrackConvTask::WRONG_FORMAT;
    {
        // The inner block ends the file object's life before ReadDocument works on the same path.
        const InputFile file(LocalPath::FromWide(path));
        if (!file.IsOpen())
            return TrackConvTask::CANNOT_OPEN;
        if (file.GetSize() > MAX_FILE_SIZE)
            return TrackConvTask::FILE_TOO_LARGE;
    }
    if (!ReportProgress(path, 12))
        return TrackConvTask::CANCELLED;
    return ReadDocument(path, tracks);
}
