#pragma once

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

class CommandWork;
class FilterCommandsUiI;
class GEventNotifyI;
class TrackDataI;
struct SetTimeRequest;
class Track;
class TrackI;
class TrackTreeHolder;
class TracksStateI;

// Shifting all times of the selected file so that its first timed point starts anew, and
// regenerating the times of the current track at a constant speed. Refusals are message boxes.
// A file is marked modified only when one of its times changed.
//
// The new times are made on copies of the points, with the segments' full updates, on the
// work (on its worker for large tracks, where Esc drops them); they take the points' place at
// the tick after. The reset's dialog, when the times call for one, shows at that tick and the
// reset runs again with its answer.
class TimestampCommands
{
public:
    // Everything given outlives this.
    TimestampCommands(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus,
                      CommandWork& work);

    void ShiftTimes(FilterCommandsUiI& ui);
    void ResetTimes(FilterCommandsUiI& ui);

    // The first point that has a time; -1 when none has.
    static int FirstTimed(const TrackDataI& points);

private:
    // The selected node when it is a single file; -1 otherwise.
    int SelectedFile() const;
    // The segments at and below the node, in the tree's order.
    std::vector<boost::shared_ptr<Track>> SegmentsOf(int id) const;
    // Resets the copied times of the node's segments; without an answer, a reset whose
    // times call for the dialog asks at the tick after and starts again with the answer.
    void StartReset(int id, FilterCommandsUiI& ui, const std::shared_ptr<SetTimeRequest>& answer);
    struct TimesRun;
    // Changes the copies of the node's segments on the work and puts their full updates in
    // place at its finish, then Finish; unless the change made nothing, and then the run's
    // refusal follows instead. The work is named after the command.
    void Run(int id, const std::shared_ptr<TimesRun>& run, unsigned command);
    // Relinks the node's file, marks it modified when changed, and tells the views.
    void Finish(int id, bool changed);

    TrackTreeHolder& m_holder;
    const TracksStateI& m_state;
    GEventNotifyI& m_bus;
    CommandWork& m_work;
};
