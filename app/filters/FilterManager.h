#pragma once

#include <boost/shared_ptr.hpp>

class LocalFilterSet;
class TrackI;
class TrackTreeHolder;

// Runs one automatic filter over one track object of the document. A filter changes point
// statuses and brings the track's lists and values up to date itself; counting, marking
// files modified, relinking and telling the views are left to the command that runs it.
class FilterManager
{
public:
    // The holder whose tracks the filters get; it outlives the manager.
    explicit FilterManager(TrackTreeHolder& holder);

    // Spikes among the valid points of a segment.
    void FilterSpikes(const boost::shared_ptr<TrackI>& track) const;
    // Local inconsistencies among the valid points of a segment, folder or file taken as one
    // sequence; tolerance 0 to 100 (the commands use 0). A track from which nothing is removed
    // is left untouched: no reason, no penalty, no update.
    void FilterLocalInconsistencies(const boost::shared_ptr<TrackI>& track, int tolerance) const;
    // Writes a finished set to its track: the reasons of its removed points, the scores of
    // the rest as penalties, then a full update of every segment below the track and a
    // relink of its file. Only when a point of the track was removed.
    void Apply(TrackI& track, const LocalFilterSet& set) const;

private:
    TrackTreeHolder& m_holder;
};
