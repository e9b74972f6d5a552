#pragma once

#include <string>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "app/filters/ParameterFilterImpl.h"

class LocalFilterSet;
class TrackDataSetI;
class TrackTreeReaderI;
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

    // The point-filter run (PointFilterRun) of the test over the valid points of a segment.
    void FilterPoints(const Filter::PointTest& test, const boost::shared_ptr<TrackI>& track) const;
    // Marks the points of the track that a stop's jitter put out of line (StopScoring) and
    // brings the track and the segments below it up to date when it marked any.
    void ScoreStops(const boost::shared_ptr<TrackI>& track) const;

    // Adds a file made of one tree and its points under a name; its id or -1.
    typedef boost::function<int(const TrackTreeReaderI&, const TrackDataSetI&, const std::wstring&)>
        FileAdder;
    // Adds a file for each diagnostic track of the track that has points (DiagnosticTracks).
    void AddDiagnosticTracks(const TrackI& track, const FileAdder& addFile) const;

private:
    TrackTreeHolder& m_holder;
};
