#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gpsdata/FormatRegistry.h"
#include "gpsdata/Track.h"
#include "gpsdata/TrackConvQueue.h"
#include "gpsdata/TrackFormat.h"
#include "gpsdata/TrackReader.h"

// Reads track files into the library's own tracks on a reading thread of its own: a registry
// of readers by format, served in the order of Open (see TrackConvQueue for the queue, the
// batch progress and the exit). The built-in readers are GPX, KML, NMEA ("$PMGNTRK" and
// RMC lines) and OziExplorer; a load given the automatic format detects it from the file's
// first 1000 bytes.
//
// The registry and the acceptable formats are not guarded: register readers before opening
// files. The results of a task stay until GetResults takes them.
class TrackLoader : public TrackConvQueue
{
public:
    TrackLoader();
    ~TrackLoader() override;

    // Enters the reader under each of its formats (a format already there passes to it),
    // appends its formats to the acceptable ones and lets it report through this loader. The
    // reader stays the caller's; null does nothing.
    void RegisterReader(TrackReader* reader);
    // Removes every entry of the reader, and for each the first acceptable format of its name.
    void UnregisterReader(TrackReader* reader);
    // The automatic format first, then the formats of the readers in order of registering.
    const std::vector<TrackFormat>& GetAcceptableFormats() const { return m_readers.GetFormats(); }

    // Queues a load; the task id, or -1 once the application is closing.
    int Open(const std::wstring& path, const TrackFormat& format);
    // Asks the built-in readers in turn about the file's first 1000 bytes; the automatic
    // format when none recognises them or the file cannot be read.
    TrackFormat AutodetectFormat(const std::wstring& path);
    // Appends the tracks of the finished task and forgets them; nothing for an unknown id.
    void GetResults(int id, std::vector<Pim::Track>& tracks);

    // The path as progress shows it: beyond 39 characters, "..." and the path from its last
    // separator ("\" or "/") on.
    static std::wstring ShortenPath(const std::wstring& path);

protected:
    TrackConvTask::Status Perform(const Job& job) override;
    void KeepResults(int id) override;
    bool OnReadProgress(const std::wstring& path, double percent);

private:
    std::vector<std::unique_ptr<TrackReader>> m_builtIn;
    FormatRegistry<TrackReader> m_readers;
    std::map<int, std::vector<Pim::Track>> m_results;
    std::vector<Pim::Track> m_read;  // the running task's tracks, on the reading thread
};
