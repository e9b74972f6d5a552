#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gpsdata/FormatRegistry.h"
#include "gpsdata/TrackConvQueue.h"
#include "gpsdata/TrackFormat.h"
#include "gpsdata/TrackWriter.h"

// Writes the library's own tracks on a working thread of its own: a registry of writers by
// format, served in the order of Save (see TrackConvQueue for the queue, the batch progress
// and the exit). The built-in writers are GPX 1.1 ("GPX XML") and "$PMGNTRK" ("Magellan SD").
// A save never destroys the previous file: a failed or cancelled one leaves it as it was.
//
// At the closing stage the save under way runs to its end (the destructor waits for it) and
// the queued ones end cancelled without being written.
class TrackSaver : public TrackConvQueue
{
public:
    TrackSaver();
    ~TrackSaver() override;

    // Enters the writer under each of its formats (a format already there passes to it),
    // appends its formats to the acceptable ones and lets it report through this saver. The
    // writer stays the caller's; null does nothing. Register writers before saving.
    void RegisterWriter(TrackWriter* writer);
    const std::vector<TrackFormat>& GetAcceptableFormats() const { return m_writers.GetFormats(); }

    // Queues a save of a copy of the track, so the caller may change or drop its own at once;
    // the task id, or -1 once the application is closing.
    int Save(const std::wstring& path, const TrackFormat& format, const Pim::Track& track);
    // A save is queued or under way.
    bool IsSaveInProgress() const { return HasWork(); }

protected:
    TrackConvTask::Status Perform(const Job& job) override;

private:
    std::vector<std::unique_ptr<TrackWriter>> m_builtIn;
    FormatRegistry<TrackWriter> m_writers;
};
