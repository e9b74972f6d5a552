#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "gpsdata/TrackFormat.h"
#include "gpsdata/TrackProgress.h"

// The readers of a loader, or the writers of a saver, by format, and the formats it accepts in
// the order they came. A format entered again passes to the newer worker. The workers are not
// owned. Not guarded: workers are entered before the loader or saver is put to work.
template <class Worker>
class FormatRegistry
{
public:
    // Enters the worker under each of its formats, appends them to the accepted ones, and lets
    // the worker report through progress. Null does nothing.
    void Register(Worker* worker, const TrackProgressReporter::ProgressCallback& progress)
    {
        if (!worker)
            return;
        std::vector<TrackFormat> formats;
        worker->GetFormats(formats);
        for (const TrackFormat& format : formats)
            m_workers[format] = worker;
        m_formats.insert(m_formats.end(), formats.begin(), formats.end());
        worker->SetProgressCallback(progress);
    }

    // Removes every entry of the worker, and for each the first accepted format of its name.
    void Unregister(Worker* worker)
    {
        for (auto entry = m_workers.begin(); entry != m_workers.end();) {
            if (!worker || entry->second != worker) {
                ++entry;
                continue;
            }
            const auto format = std::find(m_formats.begin(), m_formats.end(), entry->first);
            if (format != m_formats.end())
                m_formats.erase(format);
            entry = m_workers.erase(entry);
        }
    }

    // Null when no worker handles the format.
    Worker* Find(const TrackFormat& format) const
    {
        const auto found = m_workers.find(format);
        return found == m_workers.end() ? nullptr : found->second;
    }

    // An accepted format that no worker stands for (the loader's automatic format).
    void AddFormat(const TrackFormat& format) { m_formats.push_back(format); }
    const std::vector<TrackFormat>& GetFormats() const { return m_formats; }

private:
    std::map<TrackFormat, Worker*> m_workers;
    std::vector<TrackFormat> m_formats;
};
