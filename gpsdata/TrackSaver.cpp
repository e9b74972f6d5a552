/*
 * Runs queued saves: Save packs the path, the format and a copy of the track into a job, and
 * Perform hands it to the writer registered for that format.
 */
#include "gpsdata/TrackSaver.h"

#include "gpsdata/GpxTrackWriter.h"
#include "gpsdata/NmeaTrackWriter.h"
#include "gpsdata/Track.h"

TrackSaver::TrackSaver() : TrackConvQueue(FINISH_AT_EXIT)
{
    m_builtIn.push_back(std::make_unique<GpxTrackWriter>());
    m_builtIn.push_back(std::make_unique<Pim::NmeaTrackWriter>());
    for (const auto& writer : m_builtIn)
        RegisterWriter(writer.get());
}

TrackSaver::~TrackSaver()
{
    // Has to come while the writers and the Perform override still exist, as the working thread
    // uses both.
    Stop();
}

void TrackSaver::RegisterWriter(TrackWriter* writer)
{
    m_writers.Register(writer, [this](const std::wstring& path, double percent) {
        return OnProgress(path, percent);
    });
}

int TrackSaver::Save(const std::wstring& path, const TrackFormat& format, const Pim::Track& track)
{
    Job job;
    job.task = TrackConvTask(0, path, format, TrackConvTask::SAVE);
    job.track = std::make_shared<const Pim::Track>(track);
    return Enqueue(std::move(job));
}

TrackConvTask::Status TrackSaver::Perform(const Job& job)
{
    // Nothing is detected on saving: the automatic format has no name and fails here.
    if (job.task.format.IsUndefined())
        return TrackConvTask::NO_FORMAT;
    TrackWriter* writer = m_writers.Find(job.task.format);
    if (!writer)
        return TrackConvTask::NO_FORMAT;
    return writer->Write(job.task.filePath, job.task.format, *job.track);
}
