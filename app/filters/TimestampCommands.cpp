#include "app/filters/TimestampCommands.h"

#include <cmath>
#include <vector>

#include "app/document/bus/GEventNotifyI.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "app/filters/FilterCommandsUiI.h"
#include "app/filters/FilterResources.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "app/filters/TimeOrderedSegments.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "core/TimeConv.h"

namespace {

const wchar_t NOT_APPLICABLE[] = L"The command is not applicable to this track.";

void Warn(unsigned id)
{
    Translator::MessageBoxW(id, AppMessageBox::IconWarning, false);
}

Time ToNearestSecond(const Time& time)
{
    return Time::TimeSeconds(std::round(time.GetAbsSeconds()));
}

}  // namespace

TimestampCommands::TimestampCommands(TrackTreeHolder& holder, const TracksStateI& state,
                                     GEventNotifyI& bus)
    : m_holder(holder), m_state(state), m_bus(bus)
{}

int TimestampCommands::FirstTimed(const TrackDataI& points)
{
    for (int i = 0; i < points.GetPointCount(); ++i) {
        if (!points.GetTrackPoint(i).time.IsNull())
            return i;
    }
    return -1;
}

int TimestampCommands::SelectedFile() const
{
    std::vector<int> active;
    m_state.GetActiveTracks(active);
    if (active.size() != 1)
        return -1;
    const std::vector<int> files =
        TrackTreeAlg(m_holder.GetReader().get()).GetParentFileIds(active);
    return files.size() == 1 && files.front() == active.front() ? active.front() : -1;
}

void TimestampCommands::ShiftTimes(FilterCommandsUiI& ui)
{
    const int file = SelectedFile();
    if (file < 0) {
        Translator::MessageBoxW(FilterStringId::SELECT_SINGLE_FILE, AppMessageBox::Ok, false);
        return;
    }
    const boost::shared_ptr<TrackI> track = m_holder.GetTrack(file);
    if (!track || track->GetPointCount() == 0)
        return Warn(FilterStringId::NO_POINTS);
    TrackDataI& points = track->GetTrackDataI();
    // Measured from the first point that has a time: an untimed first point would move every
    // time by more than a century.
    const int first = FirstTimed(points);
    if (first < 0) {
        Translator::MessageBoxW(NOT_APPLICABLE, AppMessageBox::IconWarning, false);
        return;
    }
    const Time from = points.GetTrackPoint(first).time;
    const Time proposed = ToNearestSecond(TimeConv::UtcToLocal(from));
    Time localStart = proposed;
    // The dialog shows whole seconds: the shift is from the start as shown to the new one, so
    // every time keeps its fraction of a second and a shift there and back gives it back.
    if (!ui.AskShiftStart(localStart) || localStart == proposed)
        return;
    const TimeSpan shift =
        SetTimeValues::LocalToUtcSeconds(localStart) - SetTimeValues::LocalToUtcSeconds(proposed);
    if (shift.GetInSeconds() == 0)
        return;
    for (int i = first; i < points.GetPointCount(); ++i) {
        Time& time = points.GetTrackPoint(i).time;
        if (!time.IsNull())
            time += shift;
    }
    Finish(*track, true);
}

void TimestampCommands::ResetTimes(FilterCommandsUiI& ui)
{
    const int id = m_state.GetCurrentTrack();
    const boost::shared_ptr<TrackI> track = id >= 1 ? m_holder.GetTrack(id) : nullptr;
    if (!track || track->GetPointCount() == 0)
        return Warn(FilterStringId::NO_POINTS);
    if (Translator::MessageBoxW(FilterStringId::RESET_TIMES_QUESTION, AppMessageBox::YesNo,
                                false) != AppMessageBox::IdYes)
        return;
    // A file's or folder's points are those of its segments, taken in the order of their times:
    // a file stored newest first is reset as the same ride stored oldest first.
    std::vector<TrackDataI*> segments;
    for (const boost::shared_ptr<TrackI>& segment : Segments(*track))
        segments.push_back(&segment->GetTrackDataI());
    TimeOrderedSegments ordered(segments);
    TrackDataI& points = segments.size() > 1 ? ordered : track->GetTrackDataI();
    const boost::shared_ptr<ResetTimeUiImpl> reset = MakeResetTimeUi(points, ui);
    if (!reset->Run(true))
        return;
    Finish(*track, reset->TimesChanged());
}

std::vector<boost::shared_ptr<TrackI>> TimestampCommands::Segments(const TrackI& track) const
{
    std::vector<int> ids;
    TrackTreeAlg(m_holder.GetReader().get()).GetSubsegmentIds(track.GetId(), ids);
    std::vector<boost::shared_ptr<TrackI>> segments;
    for (int id : ids) {
        if (const boost::shared_ptr<TrackI> segment = m_holder.GetTrack(id))
            segments.push_back(segment);
    }
    return segments;
}

void TimestampCommands::Finish(TrackI& track, bool changed)
{
    for (const boost::shared_ptr<TrackI>& segment : Segments(track))
        segment->Update(true);
    if (changed)
        m_holder.MarkFileModified(track.GetId());
    m_holder.RelinkFiles({track.GetId()}, false);
    m_bus.Notify(GEvent::POINTS_CHANGED);
}
