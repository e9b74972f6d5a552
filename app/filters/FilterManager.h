#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "app/filters/ParameterFilterImpl.h"

class LocalFilterSet;
class PreparedFile;
class Track;
class TrackDataSetI;
class TrackTreeReaderI;
class TrackI;
class TrackTreeHolder;

// Runs one automatic filter over one track object of the document. A filter changes point
// statuses and brings the track's lists and values up to date itself; counting, marking
// files modified, relinking and telling the views are left to the command that runs it.
//
// Each filter comes as a search and what it found. The search only reads the track and may run
// on a worker while the document stands still; it also makes the full updates of the segments
// it changes ready there. The marks it gives put them in place and must be applied on the GUI
// thread, where they cost a few swaps. The Filter... operations do both at once.
class FilterManager
{
public:
    // Writes what a search found into its track (and the document around it).
    typedef std::function<void()> Marks;
    // Tells how far a search has come, 0 to 1; false stops it, and its marks then change
    // nothing.
    typedef std::function<bool(double)> Progress;
    // Adds a file made of one tree and its points under a name, with the parts of its segments
    // made ahead where the search could; its id or -1.
    typedef boost::function<int(const TrackTreeReaderI&, const TrackDataSetI&, const std::wstring&,
                                const PreparedFile*)>
        FileAdder;
    // A track to search and its segments (itself for a segment, or for a track outside the
    // document), each with where its points start in the track's index space; gathered on the
    // GUI thread, for a search that may run elsewhere.
    struct Target
    {
        boost::shared_ptr<TrackI> track;
        std::vector<std::pair<boost::shared_ptr<Track>, int>> segments;
    };

    // The holder whose tracks the filters get; it outlives the manager and the marks.
    explicit FilterManager(TrackTreeHolder& holder);

    // Completes the segments' pending recalculations: their values stay as they are until the
    // marks are written.
    Target TargetOf(const boost::shared_ptr<TrackI>& track) const;

    // Spikes among the valid points of a segment.
    Marks FindSpikes(const Target& target) const;
    // Local inconsistencies among the valid points of a segment, folder or file taken as one
    // sequence; tolerance 0 to 100 (the commands use 0). A track from which nothing is removed
    // is left untouched: no reason, no penalty, no update.
    Marks FindLocalInconsistencies(const Target& target, int tolerance,
                                   const Progress& progress = Progress()) const;
    // The point-filter run (PointFilterRun) of the test over the valid points of a segment.
    Marks FindPoints(const Filter::PointTest& test, const Target& target,
                     const Progress& progress = Progress()) const;
    // The points of the track that a stop's jitter put out of line (StopScoring); the marks
    // bring the track and the segments below it up to date when they mark any.
    Marks FindStops(const Target& target) const;
    // The diagnostic tracks of the track that have points (DiagnosticTracks), each built into
    // a file; the marks add them.
    Marks FindDiagnosticTracks(const Target& target, const FileAdder& addFile) const;

    void FilterSpikes(const boost::shared_ptr<TrackI>& track) const;
    void FilterLocalInconsistencies(const boost::shared_ptr<TrackI>& track, int tolerance) const;
    void FilterPoints(const Filter::PointTest& test, const boost::shared_ptr<TrackI>& track) const;
    void ScoreStops(const boost::shared_ptr<TrackI>& track) const;

    // Writes a finished set to its target: the reasons of its removed points, the scores of
    // the rest as penalties, the segments' full updates and a relink of its file. Only when a
    // point of the track was removed.
    void Apply(const Target& target, const LocalFilterSet& set) const;

private:
    // Marks that put the segments' prepared updates in place and relink the target's file. The
    // lists are taken: at a million points a copy costs more than the marks.
    Marks SegmentMarks(const Target& target, std::vector<std::pair<int, int>> reasons,
                       std::vector<std::pair<int, int>> penalties) const;
    // The reasons and penalties of a finished set in the track's index space.
    static void Changes(const LocalFilterSet& set, std::vector<std::pair<int, int>>& reasons,
                        std::vector<std::pair<int, int>>& penalties);

    TrackTreeHolder& m_holder;
};
