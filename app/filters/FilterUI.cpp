#include "app/filters/FilterUI.h"

#include <cmath>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include "app/document/GEventNotifyI.h"
#include "app/document/GEventTypes.h"
#include "app/document/TrackTreeHolder.h"
#include "app/document/TracksStateI.h"
#include "app/filters/FilterCommandsUiI.h"
#include "app/filters/FilterReasonTable.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"
#include "commonui/Translator.h"
#include "core/MonotonicClock.h"

namespace {

// The local-inconsistency command always runs at the strictest tolerance.
constexpr int LOCAL_TOLERANCE = 0;

typedef boost::shared_ptr<TrackI> TrackPtr;

}  // namespace

FilterUI::FilterUI(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus,
                   boost::shared_ptr<MonotonicClock> clock)
    : m_holder(holder),
      m_state(state),
      m_bus(bus),
      m_clock(std::move(clock)),
      m_manager(holder),
      m_times(holder, state, bus),
      m_reasons(boost::make_shared<FilterReasonTable>())
{}

FilterUI::~FilterUI() = default;

void FilterUI::RegisterCommands(MainFrameI& frame)
{
    frame.SubscribeCommand(FIRST_COMMAND, LAST_COMMAND, [this](unsigned id) { OnCommand(id); });
    frame.SubscribeCommandUI(FIRST_COMMAND, LAST_COMMAND,
                             [this](CmdUI* state) { OnCommandUI(state); });
}

void FilterUI::OnCommandUI(CmdUI* state)
{
    if (!state)
        return;
    state->Enable(m_state.GetActiveCount() != 0);
}

void FilterUI::OnCommand(unsigned id)
{
    switch (id) {
        case CMD_SPIKES:
            CollectSegments();
            FinishRun(
                RunOnEach([this](const TrackPtr& track) { m_manager.FilterSpikes(track); }).valid,
                true);
            break;
        case CMD_LOCAL:
            CollectTopNodes();
            FinishRun(RunOnEach([this](const TrackPtr& track) {
                          m_manager.FilterLocalInconsistencies(track, LOCAL_TOLERANCE);
                      }).valid,
                      true);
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
            CollectSegments();
            FinishRun(
                RunOnEach([](const TrackPtr& track) { track->DeleteFilteredPoints(); }).points,
                true);
            break;
        case CMD_RESTORE_FILTERED:
            CollectSegments();
            RunOnEach([](const TrackPtr& track) { track->RestoreFilteredPoints(); });
            FinishRun(0, false);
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
    CollectSegments();
    const auto filter = boost::make_shared<ParameterFilterImpl>();
    for (const ValueFilterRows::Record& record : records)
        MakeBasicFilter(filter->GetFilters(), m_reasons->Register(record.kind, record.condition),
                        record.threshold, record.kind);
    const Filter::PointTest test =
        boost::bind(&ParameterFilterImpl::Test, filter, boost::placeholders::_1);
    FinishRun(RunOnEach([this, &test](const TrackPtr& track) {
                  m_manager.FilterPoints(test, track);
              }).valid,
              true);
}

void FilterUI::FilterStops()
{
    std::vector<int> active;
    m_state.GetActiveTracks(active);
    if (active.size() != 1 || !m_ui)
        return;
    if (const TrackPtr track = m_holder.GetTrack(active.front()))
        m_manager.AddDiagnosticTracks(
            *track, boost::bind(&FilterCommandsUiI::AddFile, m_ui, boost::placeholders::_1,
                                boost::placeholders::_2, boost::placeholders::_3));
    m_ids = active;
    m_start = NowMs();
    // No report; but marked points are shown, and their file's composite counted anew.
    if (RunOnEach([this](const TrackPtr& track) { m_manager.ScoreStops(track); }).valid != 0)
        FinishRun(0, false);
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
    for (int id : m_ids) {
        const boost::shared_ptr<TrackI> track = m_holder.GetTrack(id);
        if (!track)
            continue;
        const int valid = track->GetNav().GetValidCount();
        const int points = track->GetPointCount();
        operation(track);
        const Change change{valid - track->GetNav().GetValidCount(),
                            points - track->GetPointCount()};
        if (change.valid != 0 || change.points != 0)
            m_holder.MarkFileModified(id);
        total.valid += change.valid;
        total.points += change.points;
    }
    return total;
}

void FilterUI::FinishRun(int removed, bool show)
{
    m_holder.RelinkFiles(m_ids, false);
    const unsigned elapsed = NowMs() - m_start;
    if (show)
        Translator::MessageBoxW(ReportText(removed, elapsed), AppMessageBox::IconInformation,
                                false);
    m_bus.Notify(GEvent::POINTS_CHANGED);
}

std::wstring FilterUI::ReportText(int count, unsigned milliseconds)
{
    return std::to_wstring(count) + L" points removed.\nTime: " + std::to_wstring(milliseconds) +
           L" ms.";
}
