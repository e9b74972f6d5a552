/*
 * Replaces real file formats and signal receivers in tests. Each fake passes its work to a
 * function given at construction, along with itself, so that the script can call Report and act on
 * the answer. The two logs are callables that record what a signal passes, under a mutex because
 * it may fire on another thread than the one reading the log.
 */
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "gps/tests/Latch.h"
#include "gpsdata/Track.h"
#include "gpsdata/TrackReader.h"
#include "gpsdata/TrackWriter.h"

// A reader and a writer whose work a test scripts, for the loader, the saver and the track
// set. Without a script a read gives one track of one point, a write does nothing; both DONE.
class FakeReader : public TrackReader
{
public:
    using Script = std::function<TrackConvTask::Status(FakeReader& reader, const std::wstring& path,
                                                       std::vector<Pim::Track>& tracks)>;

    // The local static is built once, on first use, so the reference stays good while tests run.
    static const TrackFormat& Format()
    {
        static const TrackFormat format(L"Fake", L"*.fake");
        return format;
    }

    explicit FakeReader(Script script = Script()) : m_script(std::move(script)) {}

    void GetFormats(std::vector<TrackFormat>& formats) override { formats.push_back(Format()); }
    // Recognises no content: the answer is an empty format whatever the bytes, as XmlTrackReader
    // gives when the root is absent.
    TrackFormat Identify(const char*, int) override { return TrackFormat(); }
    TrackConvTask::Status Read(const std::wstring& path, const TrackFormat&,
                               std::vector<Pim::Track>& tracks) override
    {
        // A default Script is an empty std::function, which tests false; calling it would throw.
        // The format argument is ignored, so WRONG_FORMAT comes only from a script.
        if (m_script)
            return m_script(*this, path, tracks);
        tracks.emplace_back();
        tracks.back().AddPoint(GpsPoint(11.5, 48.1, 520, Time(2024, 5, 1, 6, 0, 0, 0), 1));
        return TrackConvTask::DONE;
    }
    bool Report(const std::wstring& path, double percent) { return ReportProgress(path, percent); }

private:
    Script m_script;
};

class FakeWriter : public TrackWriter
{
public:
    using Script = std::function<TrackConvTask::Status(FakeWriter& writer, const std::wstring& path,
                                                       const Pim::Track& track)>;

    static const TrackFormat& Format()
    {
        static const TrackFormat format(L"FakeOut", L"*.out");
        return format;
    }

    explicit FakeWriter(Script script = Script()) : m_script(std::move(script)) {}

    void GetFormats(std::vector<TrackFormat>& formats) override { formats.push_back(Format()); }
    TrackConvTask::Status Write(const std::wstring& path, const TrackFormat&,
                                const Pim::Track& track) override
    {
        return m_script ? m_script(*this, path, track) : TrackConvTask::DONE;
    }
    // False means that the progress callback asked to stop; a script imitating a real writer then
    // returns CANCELLED.
    bool Report(const std::wstring& path, double percent) { return ReportProgress(path, percent); }

private:
    Script m_script;
};

// What a progress signal was fired with; each call answers with the given value.
class ProgressLog
{
public:
    explicit ProgressLog(int answer = 0) : m_answer(answer) {}

    int operator()(const std::wstring& path, double percent)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.emplace_back(path, percent);
        return m_answer;
    }
    std::vector<std::pair<std::wstring, double>> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The copy is made under the lock, so a test can walk it while further calls arrive.
        return m_calls;
    }

private:
    // A mutex cannot be copied, so neither can the log: a signal has to be given a reference to
    // it, by std::ref or a lambda.
    mutable std::mutex m_mutex;
    int m_answer;
    std::vector<std::pair<std::wstring, double>> m_calls;
};

// The ids a finished signal carried, in order; Wait returns once the expected number came.
class FinishedLog
{
public:
    explicit FinishedLog(int expected) : m_latch(expected) {}

    void operator()(int id)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ids.push_back(id);
        }
        // Counted down only after the id is stored: with 2 expected, both ids are in the list by
        // the time the second call releases the waiting test.
        m_latch.CountDown();
    }
    bool Wait() { return m_latch.Wait(); }
    std::vector<int> Ids() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ids;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_ids;
    Latch m_latch;
};
