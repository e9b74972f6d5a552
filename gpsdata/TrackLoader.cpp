/*
 * Turns queued load jobs into tracks: Open queues a job, Perform settles its format, finds the
 * reader and fills m_read, and KeepResults moves that into the map by task id until GetResults
 * collects it. Progress from a reader comes back through the callback set at registering, with the
 * path shortened for display.
 */
#include "gpsdata/TrackLoader.h"

#include <algorithm>
#include <iterator>

#include <tinyxml.h>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "gpsdata/GpxTrackReader.h"
#include "gpsdata/KmlTrackReader.h"
#include "gpsdata/NmeaTrackReader.h"
#include "gpsdata/OziTrackReader.h"

namespace {

const size_t DETECT_BYTES = 1000;
const size_t SHOWN_PATH_LENGTH = 39;

}  // namespace

TrackLoader::TrackLoader() : TrackConvQueue(STOP_AT_EXIT)
{
    // The GPX reader keeps white space; setting that here, before the reading thread exists,
    // spares the thread a write of TinyXML's process-wide switch that parses elsewhere read.
    if (TiXmlBase::IsWhiteSpaceCondensed())
        TiXmlBase::SetCondenseWhiteSpace(false);
    m_readers.AddFormat(TrackFormat());
    // Detection asks the readers in this order and takes the first match.
    m_builtIn.push_back(std::make_unique<GpxTrackReader>());
    m_builtIn.push_back(std::make_unique<KmlTrackReader>());
    m_builtIn.push_back(std::make_unique<NmeaTrackReader>());
    m_builtIn.push_back(std::make_unique<OziTrackReader>());
    for (const auto& reader : m_builtIn)
        RegisterReader(reader.get());
}

TrackLoader::~TrackLoader()
{
    // Perform and KeepResults are overrides of this class and use its members, so the thread must
    // end before either is torn down.
    Stop();
}

void TrackLoader::RegisterReader(TrackReader* reader)
{
    m_readers.Register(reader, [this](const std::wstring& path, double percent) {
        return OnReadProgress(path, percent);
    });
}

void TrackLoader::UnregisterReader(TrackReader* reader)
{
    m_readers.Unregister(reader);
}

int TrackLoader::Open(const std::wstring& path, const TrackFormat& format)
{
    Job job;
    job.task = TrackConvTask(0, path, format, TrackConvTask::LOAD);
    return Enqueue(std::move(job));
}

TrackFormat TrackLoader::AutodetectFormat(const std::wstring& path)
{
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen() || file.GetSize() <= 0)
        return TrackFormat();
    std::string head(static_cast<size_t>(std::min<long long>(file.GetSize(), DETECT_BYTES)), 0);
    const long long got = file.Read(&head[0], head.size());
    if (got <= 0)
        return TrackFormat();
    // A short read leaves zero filler at the end, which the readers must not see.
    head.resize(static_cast<size_t>(got));
    for (const auto& reader : m_builtIn) {
        const TrackFormat format = reader->Identify(head.data(), static_cast<int>(head.size()));
        if (!format.IsUndefined())
            return format;
    }
    return TrackFormat();
}

void TrackLoader::GetResults(int id, std::vector<Pim::Track>& tracks)
{
    std::lock_guard<std::mutex> lock(GetResultsMutex());
    const auto found = m_results.find(id);
    if (found == m_results.end())
        return;
    // Moved out and then erased, so a second call for the same id adds nothing.
    std::move(found->second.begin(), found->second.end(), std::back_inserter(tracks));
    m_results.erase(found);
}

std::wstring TrackLoader::ShortenPath(const std::wstring& path)
{
    if (path.size() <= SHOWN_PATH_LENGTH)
        return path;
    const size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos || separator == 0)
        return path;
    // A path of 46 characters ending in /day1.gpx becomes .../day1.gpx; the file name itself is
    // not cut, however long.
    return L"..." + path.substr(separator);
}

TrackConvTask::Status TrackLoader::Perform(const Job& job)
{
    // A reader that failed or was cancelled may have left tracks here.
    m_read.clear();
    TrackFormat format = job.task.format;
    // An empty name with another pattern is not automatic: it skips detection and ends as
    // NO_FORMAT.
    if (format.IsAuto())
        format = AutodetectFormat(job.task.filePath);
    if (format.IsUndefined())
        return TrackConvTask::NO_FORMAT;
    TrackReader* reader = m_readers.Find(format);
    if (!reader)
        return TrackConvTask::NO_FORMAT;
    return reader->Read(job.task.filePath, format, m_read);
}

void TrackLoader::KeepResults(int id)
{
    m_results[id] = std::move(m_read);
    m_read.clear();
}

bool TrackLoader::OnReadProgress(const std::wstring& path, double percent)
{
    return OnProgress(ShortenPath(path), percent);
}
