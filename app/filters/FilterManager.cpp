#include "app/filters/FilterManager.h"

#include <vector>

#include "app/document/TrackTreeHolder.h"
#include "app/filters/LocalFilterSet.h"
#include "app/filters/LocalInconsistencyFilter.h"
#include "app/filters/SpikeFilter.h"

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
