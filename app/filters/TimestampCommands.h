#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

class FilterCommandsUiI;
class GEventNotifyI;
class TrackDataI;
class TrackI;
class TrackTreeHolder;
class TracksStateI;

// Shifting all times of the selected file so that its first timed point starts anew, and
// regenerating the times of the current track at a constant speed. Refusals are message boxes.
// A file is marked modified only when one of its times changed.
class TimestampCommands
{
public:
    // Everything given outlives this.
    TimestampCommands(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus);

    void ShiftTimes(FilterCommandsUiI& ui);
    void ResetTimes(FilterCommandsUiI& ui);

    // The first point that has a time; -1 when none has.
    static int FirstTimed(const TrackDataI& points);

private:
    // The selected node when it is a single file; -1 otherwise.
    int SelectedFile() const;
    // The segments below the track, in the tree's order.
    std::vector<boost::shared_ptr<TrackI>> Segments(const TrackI& track) const;
    // Recalculates the segments below the track, relinks its file, marks it modified when
    // changed, and tells the views.
    void Finish(TrackI& track, bool changed);

    TrackTreeHolder& m_holder;
    const TracksStateI& m_state;
    GEventNotifyI& m_bus;
};
