/*
 * Runs the filter commands on the active tracks. A marking command puts the ids to work on in
 * m_ids and the start time in m_start; StartSearch then records those tracks' counts, searches
 * them in a background job and writes the marks when the job finishes. Count compares a track with
 * its recorded counts to mark the file modified, and FinishRun relinks, reports and notifies the
 * bus. Deleting works without a job, and restoring has a job of its own. The steps share m_ids and
 * m_start, so OnCommand turns commands away while a job is busy.
 */
#include "app/filters/FilterUI.h"

#include <algorithm>
#include <cmath>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/GEventNotifyI.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/model/Track.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateI.h"
#include "app/filters/FilterCommandsUiI.h"
#include "app/filters/FilterReasonTable.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"
#include "commonui/Translator.h"
#include "core/Locale.h"
#include "core/MonotonicClock.h"

namespace {

// The local-inconsistency command always runs at the strictest tolerance.
constexpr int LOCAL_TOLERANCE = 0;

typedef boost::shared_ptr<TrackI> TrackPtr;

}  // namespace

FilterUI::FilterUI(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus,
                   boost::shared_ptr<MonotonicClock> clock)
    : FilterUI(holder, state, bus, std::move(clock), BackgroundWork::Instance())
{}

// m_times is given the member m_work, so m_work has to be declared before it in the class.
// Building m_reasons loads the reason names in the language of that moment.
FilterUI::FilterUI(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus,
                   boost::shared_ptr<MonotonicClock> clock, BackgroundWork& work)
    : m_holder(holder),
      m_state(state),
      m_bus(bus),
      m_clock(std::move(clock)),
      m_manager(holder),
      m_work(work),
      m_times(holder, state, bus, m_work),
      m_reasons(boost::make_shared<FilterReasonTable>())
{}

void FilterUI::RegisterCommands(MainFrameI& frame)
{
    // The callbacks hold this, so the object must stay alive as long as the frame may call them.
    frame.SubscribeCommand(FIRST_COMMAND, LAST_COMMAND, [this](unsigned id) { OnCommand(id); });
    frame.SubscribeCommandUI(FIRST_COMMAND, LAST_COMMAND,
                             [this](CmdUI* state) { OnCommandUI(state); });
}

void FilterUI::OnCommandUI(CmdUI* state)
{
    if (!state)
        return;
    state->Enable(m_state.GetActiveCount() != 0 && !m_work.IsBusy());
}

void FilterUI::OnCommand(unsigned id)
{
    // The document stands still while a search reads it.
    if (m_work.IsBusy())
        return;
    switch (id) {
        case CMD_SPIKES:
            // The ids must be gathered before StartSearch, which reads them at once. FindSpikes
            // takes no progress function, so progress moves on after each track.
            CollectSegments();
            StartSearch(
                id,
                [this](const FilterManager::Target& target, const FilterManager::Progress&) {
                    return m_manager.FindSpikes(target);
                },
                [this](const Change& change) { FinishRun(MARKED, change.valid); });
            break;
        case CMD_LOCAL:
            // The nodes are not split into segments here, because the local search treats a file
            // or folder as one sequence of points.
            CollectTopNodes();
            StartSearch(
                id,
                [this](const FilterManager::Target& target,
                       const FilterManager::Progress& progress) {
                    return m_manager.FindLocalInconsistencies(target, LOCAL_TOLERANCE, progress);
                },
                [this](const Change& change) { FinishRun(MARKED, change.valid); });
            break;
        case CMD_BY_VALUE:
            FilterByValue();
            break;
        case CMD_STOPS:
            FilterStops();
            break;
        case CMD_SHIFT_TIMES:
            if (m_ui)
                m_times.ShiftTimes(*m_ui);
            break;
        case CMD_RESET_TIMES:
            if (m_ui)
                m_times.ResetTimes(*m_ui);
            break;
        case CMD_DELETE_FILTERED:
            // Runs at once, without a job. The report gives the drop in point count, whereas the
            // marking commands report the drop in valid points.
            CollectSegments();
            FinishRun(DELETED, RunOnEach([](const TrackPtr& track) {
                                   track->DeleteFilteredPoints();
                               }).points);
            break;
        case CMD_RESTORE_FILTERED:
            CollectSegments();
            RestoreFiltered();
            break;
        default:
            break;
    }
}

void FilterUI::FilterByValue()
{
    std::vector<ValueFilterRows::Record> records;
    if (!m_ui || !m_ui->AskValueFilters(records))
        return;
    // Gathered after the dialog closes, so the reported time leaves out the user's typing.
    CollectSegments();
    const auto filter = boost::make_shared<ParameterFilterImpl>();
    // Register returns the same value for an equal condition, so repeated runs do not pile up
    // entries.
    for (const ValueFilterRows::Record& record : records)
        MakeBasicFilter(filter->GetFilters(), m_reasons->Register(record.kind, record.condition),
                        record.threshold, record.kind);
    // The bound shared pointer keeps the filter alive for the job after this method has returned.
    const Filter::PointTest test =
        boost::bind(&ParameterFilterImpl::Test, filter, boost::placeholders::_1);
    StartSearch(
        CMD_BY_VALUE,
        [this, test](const FilterManager::Target& target, const FilterManager::Progress& progress) {
            return m_manager.FindPoints(test, target, progress);
        },
        [this](const Change& change) { FinishRun(MARKED, change.valid); });
}

void FilterUI::FilterStops()
{
    std::vector<int> active;
    m_state.GetActiveTracks(active);
    // Needs exactly one active track, which is then searched as a whole and not segment by
    // segment.
    if (active.size() != 1 || !m_ui)
        return;
    m_ids = active;
    m_start = NowMs();
    const FilterManager::FileAdder addFile =
        boost::bind(&FilterCommandsUiI::AddFile, m_ui, boost::placeholders::_1,
                    boost::placeholders::_2, boost::placeholders::_3, boost::placeholders::_4);
    StartSearch(
        CMD_STOPS,
        [this, addFile](const FilterManager::Target& target, const FilterManager::Progress&) {
            // Both searches read the track before either's marks are written, so the diagnostic
            // tracks are made from it without the new stop marks.
            const FilterManager::Marks files = m_manager.FindDiagnosticTracks(target, addFile);
            const FilterManager::Marks stops = m_manager.FindStops(target);
            return [files, stops] {
                files();
                stops();
            };
        },
        // No report; but marked points are shown, and their file's composite counted anew.
        [this](const Change& change) {
            if (change.valid != 0)
                FinishRun(SILENT, 0);
        });
}

// Ids without a track are passed over. The counts hold the state before the run, against which
// Count measures the change.
std::vector<FilterUI::RunTrack> FilterUI::RunTracks() const
{
    std::vector<RunTrack> runs;
    for (int id : m_ids) {
        if (const TrackPtr track = m_holder.GetTrack(id))
            runs.push_back({id, track, track->GetNav().GetValidCount(), track->GetPointCount(),
                            m_manager.TargetOf(track)});
    }
    return runs;
}

void FilterUI::StartSearch(unsigned command, const Search& search,
                           const std::function<void(const Change&)>& end)
{
    // Shared by both steps of the job: compute adds one entry to found per run, in order, and
    // finish reads it by the same index. finish therefore needs a compute that got through all the
    // runs.
    const auto runs = std::make_shared<const std::vector<RunTrack>>(RunTracks());
    const auto found = std::make_shared<std::vector<FilterManager::Marks>>();
    BackgroundWork::Job job = CommandWork::NamedJob(CommandName(command));
    job.compute = [runs, found, search](BackgroundWork::Progress& progress) {
        double total = 0, done = 0;
        // The 1 added per track keeps the total above zero when the tracks are empty. Tracks of 99
        // and 299 points get shares of 0.25 and 0.75, so halfway through the second one progress
        // stands at 100 * (0.25 + 0.75 * 0.5) = 62.5.
        for (const RunTrack& run : *runs)
            total += run.points + 1;
        for (const RunTrack& run : *runs) {
            const double share = (run.points + 1) / total;
            found->push_back(search(run.target, [&progress, done, share](double fraction) {
                progress.Set(100 * (done + share * fraction));
                return !progress.IsCancelled();
            }));
            done += share;
            progress.Set(100 * done);
            if (progress.IsCancelled())
                return;
        }
    };
    job.finish = [this, runs, found, end] {
        Change total;
        for (size_t k = 0; k < runs->size(); ++k) {
            (*found)[k]();
            const Change change = Count((*runs)[k]);
            total.valid += change.valid;
            total.points += change.points;
        }
        end(total);
    };
    m_work.Start(std::move(job));
}

void FilterUI::RestoreFiltered()
{
    // A full update of each segment with filtered points, made with them valid.
    struct Restored
    {
        RunTrack run;
        boost::shared_ptr<Track> segment;
        std::shared_ptr<Track::Prepared> update;
    };
    const auto restored = std::make_shared<std::vector<Restored>>();
    long long points = 0;
    for (const RunTrack& run : RunTracks()) {
        const auto segment = boost::dynamic_pointer_cast<Track>(run.track);
        // Segments with nothing filtered are left out, so they are neither recalculated nor marked
        // modified.
        if (segment && segment->GetNav().GetFilteredCount() > 0) {
            restored->push_back({run, segment, nullptr});
            points += run.points;
        }
    }
    BackgroundWork::Job job = CommandWork::NamedJob(CommandName(CMD_RESTORE_FILTERED));
    job.compute = [restored](BackgroundWork::Progress& progress) {
        for (Restored& one : *restored) {
            if (progress.IsCancelled())
                return;
            // update is null until this line fills it, and finish dereferences it, so finish
            // relies on all the segments having been prepared.
            one.update = Track::Prepare(one.segment->GetTrackData(), [](TrackData& data) {
                for (TrackPoint& point : data.points)
                    point.SetValid();
            });
        }
    };
    job.finish = [this, restored] {
        for (Restored& one : *restored) {
            one.segment->TakePrepared(*one.update);
            // With 90 valid points before and 100 after, the difference is -10, which Count still
            // takes as a change.
            Count(one.run);
        }
        FinishRun(SILENT, 0);
    };
    m_work.Run(std::move(job), points);
}

std::wstring FilterUI::CommandName(unsigned command)
{
    const std::wstring text = Translator::LoadStr(command);
    // "Filter spikes from the track\nFilter spikes" gives "Filter spikes". Without a line feed
    // find returns npos, and npos + 1 wraps to 0, so the whole text is used.
    return text.substr(text.find(L'\n') + 1);
}

FilterUI::Change FilterUI::Count(const RunTrack& run)
{
    // Before minus after: 100 valid points before and 97 now give 3.
    const Change change{run.valid - run.track->GetNav().GetValidCount(),
                        run.points - run.track->GetPointCount()};
    if (change.valid != 0 || change.points != 0)
        m_holder.MarkFileModified(run.id);
    return change;
}

void FilterUI::CollectSegments()
{
    std::vector<int> active;
    m_state.GetActiveTracks(active);
    m_ids.clear();
    TrackTreeAlg(m_holder.GetReader().get()).GetSubsegmentIds(active, m_ids);
    m_start = NowMs();
}

void FilterUI::CollectTopNodes()
{
    std::vector<int> active;
    m_state.GetActiveTracks(active);
    m_ids = TrackTreeAlg(m_holder.GetReader().get()).GetAdults(active);
    m_start = NowMs();
}

unsigned FilterUI::NowMs() const
{
    // Wraps like a millisecond tick counter; differences stay right across the wrap.
    return static_cast<unsigned>(
        static_cast<unsigned long long>(std::llround(m_clock->Now() * 1000)));
}

FilterUI::Change FilterUI::RunOnEach(const TrackOperation& operation)
{
    Change total;
    // RunTracks takes all the counts before the first operation runs.
    for (const RunTrack& run : RunTracks()) {
        operation(run.track);
        const Change change = Count(run);
        total.valid += change.valid;
        total.points += change.points;
    }
    return total;
}

void FilterUI::FinishRun(Outcome outcome, int count)
{
    m_holder.RelinkFiles(m_ids, false);
    // Taken after the relink and before the message box, so the time includes the one and not the
    // user's reading. Unsigned subtraction survives a wrap: a start of 4294967290 and a present
    // time of 10 give 16 ms.
    const unsigned elapsed = NowMs() - m_start;
    if (outcome != SILENT)
        Translator::MessageBoxW(ReportText(outcome, count, elapsed), AppMessageBox::IconInformation,
                                false);
    m_bus.Notify(GEvent::POINTS_CHANGED);
}

std::wstring FilterUI::ReportText(Outcome outcome, int count, unsigned milliseconds)
{
    const bool one = count == 1;
    const std::wstring what =
        outcome == DELETED ? (one ? L" filtered point deleted." : L" filtered points deleted.")
                           : (one ? L" point marked as filtered." : L" points marked as filtered.");
    // The time is capped at the largest int before the cast, as a greater value could come out
    // negative. A count of 0 takes the plural.
    return Locale::GetIntString(count) + what + L"\nTime: " +
           Locale::GetIntString(static_cast<int>(std::min(milliseconds, 2147483647u))) + L" ms.";
}
