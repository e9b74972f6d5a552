#include "app/filters/TimestampCommands.h"

#include <cmath>
#include <functional>
#include <vector>

#include "app/document/bus/CommandWork.h"
#include "app/document/bus/GEventNotifyI.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/model/Track.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "app/filters/FilterCommandsUiI.h"
#include "app/filters/FilterResources.h"
#include "app/filters/FilterUI.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "app/filters/SegmentCopies.h"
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

// The segments in the order of their times: a file stored newest first is reset as the same
// ride stored oldest first.
std::vector<boost::shared_ptr<Track>> InTimeOrder(
    const std::vector<boost::shared_ptr<Track>>& segments)
{
    std::vector<const TrackDataI*> points;
    for (const boost::shared_ptr<Track>& segment : segments)
        points.push_back(&segment->GetTrackDataI());
    std::vector<boost::shared_ptr<Track>> ordered;
    for (size_t k : TimeOrderedSegments::Order(points))
        ordered.push_back(segments[k]);
    return ordered;
}

}  // namespace

// A run of one time command: the copies of the node's segments, what changes them and the
// segments' full updates made from them.
struct TimestampCommands::TimesRun
{
    explicit TimesRun(std::vector<boost::shared_ptr<Track>> segments) : copies(std::move(segments))
    {}

    SegmentCopies copies;
    // Changes the filled copies, where the work runs; false when it made nothing to put in
    // place (the reset's dialog is to be asked).
    std::function<bool(TimesRun&)> change;
    // Whether a time changed, asked on the GUI thread once change made something.
    std::function<bool()> changed;
    // What follows on the GUI thread when change made nothing.
    std::function<void()> refused;
    // Whether change moves every time by one span, which leaves the segments' values as they are.
    bool shifts = false;
    bool made = false;
    std::vector<std::shared_ptr<Track::Prepared>> updates;
};

TimestampCommands::TimestampCommands(TrackTreeHolder& holder, const TracksStateI& state,
                                     GEventNotifyI& bus, CommandWork& work)
    : m_holder(holder), m_state(state), m_bus(bus), m_work(work)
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
    // The first timed point is the first to move: the untimed ones before it keep no time.
    const auto run = std::make_shared<TimesRun>(SegmentsOf(file));
    run->change = [shift](TimesRun& made) {
        for (size_t k = 0; k < made.copies.GetSegments().size(); ++k) {
            for (TrackPoint& point : made.copies.GetCopy(k)->points) {
                if (!point.time.IsNull())
                    point.time += shift;
            }
        }
        return true;
    };
    run->changed = [] { return true; };
    run->shifts = true;
    Run(file, run, FilterUI::CMD_SHIFT_TIMES);
}

namespace {

// The reset's dialog, answered once on the GUI thread: without the answer it notes what the
// reset asks and refuses, so that the reset changes nothing; with it, it gives the answer.
class ReplayedDialog : public SetTimeUiI
{
public:
    explicit ReplayedDialog(std::shared_ptr<SetTimeRequest> answer) : m_answer(std::move(answer)) {}

    bool AskSetTime(SetTimeRequest& request) override
    {
        if (m_answer) {
            request = *m_answer;
            return true;
        }
        asked = std::make_shared<SetTimeRequest>(request);
        return false;
    }

    std::shared_ptr<SetTimeRequest> asked;

private:
    std::shared_ptr<SetTimeRequest> m_answer;
};

}  // namespace

void TimestampCommands::ResetTimes(FilterCommandsUiI& ui)
{
    const int id = m_state.GetCurrentTrack();
    const boost::shared_ptr<TrackI> track = id >= 1 ? m_holder.GetTrack(id) : nullptr;
    if (!track || track->GetPointCount() == 0)
        return Warn(FilterStringId::NO_POINTS);
    if (Translator::MessageBoxW(FilterStringId::RESET_TIMES_QUESTION, AppMessageBox::YesNo,
                                false) != AppMessageBox::IdYes)
        return;
    StartReset(id, ui, nullptr);
}

void TimestampCommands::StartReset(int id, FilterCommandsUiI& ui,
                                   const std::shared_ptr<SetTimeRequest>& answer)
{
    const auto run = std::make_shared<TimesRun>(InTimeOrder(SegmentsOf(id)));
    const auto dialog = std::make_shared<ReplayedDialog>(answer);
    // Made here, where the user's units are read; it runs on the copies where the work runs.
    const boost::shared_ptr<ResetTimeUiImpl> reset = MakeResetTimeUi(run->copies, *dialog);
    run->change = [reset, dialog](TimesRun&) { return reset->Run(true); };
    run->changed = [reset] { return reset->TimesChanged(); };
    run->refused = [this, id, dialogs = &ui, dialog] {
        SetTimeRequest request = dialog->asked ? *dialog->asked : SetTimeRequest();
        if (dialog->asked && dialogs->AskSetTime(request))
            StartReset(id, *dialogs, std::make_shared<SetTimeRequest>(request));
    };
    Run(id, run, FilterUI::CMD_RESET_TIMES);
}

std::vector<boost::shared_ptr<Track>> TimestampCommands::SegmentsOf(int id) const
{
    std::vector<int> ids;
    TrackTreeAlg(m_holder.GetReader().get()).GetSubsegmentIds(id, ids);
    std::vector<boost::shared_ptr<Track>> segments;
    for (int segment : ids) {
        if (const auto track = boost::dynamic_pointer_cast<Track>(m_holder.GetTrack(segment)))
            segments.push_back(track);
    }
    return segments;
}

void TimestampCommands::Run(int id, const std::shared_ptr<TimesRun>& run, unsigned command)
{
    BackgroundWork::Job job = CommandWork::NamedJob(FilterUI::CommandName(command));
    job.compute = [run](BackgroundWork::Progress& progress) {
        run->copies.Fill();
        progress.Set(20);
        if (progress.IsCancelled() || !run->change(*run))
            return;
        const size_t count = run->copies.GetSegments().size();
        for (size_t k = 0; k < count; ++k) {
            if (progress.IsCancelled())
                return;
            const boost::shared_ptr<TrackData>& copy = run->copies.GetCopy(k);
            run->updates.push_back(run->shifts ? run->copies.GetSegments()[k]->PrepareShifted(copy)
                                               : Track::Prepare(copy));
            progress.Set(20 + 80.0 * (k + 1) / count);
        }
        run->made = true;
    };
    job.finish = [this, id, run] {
        if (!run->made) {
            if (run->refused)
                run->refused();
            return;
        }
        for (size_t k = 0; k < run->updates.size(); ++k)
            run->copies.GetSegments()[k]->TakePrepared(*run->updates[k]);
        Finish(id, run->changed());
    };
    m_work.Run(std::move(job), run->copies.GetPointCount());
}

void TimestampCommands::Finish(int id, bool changed)
{
    if (changed)
        m_holder.MarkFileModified(id);
    m_holder.RelinkFiles({id}, false);
    m_bus.Notify(GEvent::POINTS_CHANGED);
}
