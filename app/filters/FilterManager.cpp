#include "app/filters/FilterManager.h"

#include <vector>

#include "app/document/TrackFileBuilder.h"
#include "app/document/TrackTreeHolder.h"
#include "app/filters/DiagnosticTracks.h"
#include "app/filters/LocalFilterSet.h"
#include "app/filters/LocalInconsistencyFilter.h"
#include "app/filters/PointFilterRun.h"
#include "app/filters/SpikeFilter.h"
#include "app/filters/StopScoring.h"

FilterManager::FilterManager(TrackTreeHolder& holder) : m_holder(holder) {}

void FilterManager::FilterSpikes(const boost::shared_ptr<TrackI>& track) const
{
    if (track)
        SpikeFilter::Run(*track);
}

void FilterManager::FilterLocalInconsistencies(const boost::shared_ptr<TrackI>& track,
                                               int tolerance) const
{
    if (!track)
        return;
    LocalFilterSet set(*track);
    LocalInconsistencyFilter(set).Run(tolerance);
    Apply(*track, set);
}

void FilterManager::Apply(TrackI& track, const LocalFilterSet& set) const
{
    if (!set.RemovedTrackPoints())
        return;
    for (const auto& removed : set.removed) {
        if (removed.first >= 0)
            track.GetPointStatus(removed.first)->SetFilterReason(removed.second);
    }
    for (const PointRecord& record : set.records) {
        if (record.index >= 0)
            track.GetPointStatus(record.index)->SetPenalty(record.score);
    }
    std::vector<int> segments;
    TrackTreeAlg(m_holder.GetReader().get()).GetSubsegmentIds(track.GetId(), segments);
    if (segments.empty()) {
        // A track outside the document stands on its own.
        track.Update(true);
        return;
    }
    // Read, not taken for edit: the command marks the files whose points changed.
    for (int segment : segments) {
        if (const boost::shared_ptr<TrackI> member = m_holder.GetTrack(segment))
            member->Update(true);
    }
    m_holder.RelinkTrackFile(segments.front());
}

void FilterManager::FilterPoints(const Filter::PointTest& test,
                                 const boost::shared_ptr<TrackI>& track) const
{
    if (track && test)
        PointFilterRun::Run(test, *track);
}

void FilterManager::ScoreStops(const boost::shared_ptr<TrackI>& track) const
{
    if (!track || StopScoring::Run(*track) == 0)
        return;
    std::vector<int> segments;
    TrackTreeAlg(m_holder.GetReader().get()).GetSubsegmentIds(track->GetId(), segments);
    for (int segment : segments) {
        const boost::shared_ptr<TrackI> member = m_holder.GetTrack(segment);
        if (member && member != track)
            member->Update(true);
    }
    // On a file or folder this renews the sums over its members.
    track->Update(true);
    if (!segments.empty())
        m_holder.RelinkTrackFile(segments.front());
}

void FilterManager::AddDiagnosticTracks(const TrackI& track, const FileAdder& addFile) const
{
    for (const DiagnosticTracks::Result& result : DiagnosticTracks::Make(track)) {
        if (result.records.empty())
            continue;
        TrackFileBuilder builder;
        if (builder.SetTrackData(*DiagnosticTracks::ToTrackData(result.records), result.name) &&
            builder.BuildTree())
            addFile(*builder.GetReader(), *builder.GetDataSet(), result.name);
    }
}
