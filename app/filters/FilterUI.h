#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "app/document/bus/CommandWork.h"
#include "app/filters/FilterManager.h"
#include "app/filters/TimestampCommands.h"

class CmdUI;
class FilterCommandsUiI;
class FilterReasonTable;
class GEventNotifyI;
class MainFrameI;
class MonotonicClock;
class TrackI;
class TrackTreeHolder;
class TracksStateI;

// The filter commands 32900-32990 on the tracks selected in the track list: run a filter over
// them, count the points it turned from valid into filtered (or deleted), report the count with
// the time taken, rebuild the touched files' composites and raise event 2. It also owns the one
// filter reason table, which others share. GUI thread only.
//
// The automatic filters and the filter by value search on the background work's worker while
// the window goes on, and write what they found at the tick after (Esc drops it: nothing
// changes); restoring the filtered points and the time commands on large tracks do the same.
// Meanwhile the filter commands are disabled and do nothing.
//
// A run reads its tracks without taking them for edit and marks modified only the files in
// which a track's valid or total point count changed, so a run that changes nothing leaves
// every file as it was, and a file never saved stays so.
class FilterUI
{
public:
    enum Command : unsigned
    {
        FIRST_COMMAND = 32900,
        CMD_BY_VALUE = 32902,
        CMD_SPIKES = 32903,
        CMD_LOCAL = 32904,
        CMD_STOPS = 32905,
        CMD_SHIFT_TIMES = 32907,
        CMD_RESET_TIMES = 32908,
        CMD_DELETE_FILTERED = 32920,
        CMD_RESTORE_FILTERED = 32921,
        LAST_COMMAND = 32990
    };

    // Everything given outlives this; the clock times the runs; the searches run on the
    // work. Needs the filter texts registered (RegisterFilterResources) for the reason names.
    FilterUI(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus,
             boost::shared_ptr<MonotonicClock> clock);
    FilterUI(TrackTreeHolder& holder, const TracksStateI& state, GEventNotifyI& bus,
             boost::shared_ptr<MonotonicClock> clock, BackgroundWork& work);
    // Drops a search still running.
    ~FilterUI() = default;
    FilterUI(const FilterUI&) = delete;
    FilterUI& operator=(const FilterUI&) = delete;

    void RegisterCommands(MainFrameI& frame);
    // The dialogs of 32902, 32905, 32907 and 32908, which do nothing without them; not owned.
    void SetUi(FilterCommandsUiI* ui) { m_ui = ui; }
    // Ids of the range that no command has do nothing.
    void OnCommand(unsigned id);
    // Enabled while tracks are selected.
    void OnCommandUI(CmdUI* state);

    boost::shared_ptr<FilterReasonTable> GetReasonTable() const { return m_reasons; }

    // What a run tells when it ends: nothing, how many points it marked as filtered, or how
    // many filtered points it deleted.
    enum Outcome
    {
        SILENT,
        MARKED,
        DELETED
    };
    // The report of a run in the locale's integers: "1,234 points marked as filtered.\nTime:
    // <ms> ms." or "2 filtered points deleted.\nTime: <ms> ms.".
    static std::wstring ReportText(Outcome outcome, int count, unsigned milliseconds);
    // The command's short name, as the status bar names its work.
    static std::wstring CommandName(unsigned command);

private:
    // Changes one track of the run.
    typedef boost::function<void(const boost::shared_ptr<TrackI>&)> TrackOperation;
    // Searches one track of the run.
    typedef std::function<FilterManager::Marks(const FilterManager::Target&,
                                               const FilterManager::Progress&)>
        Search;
    // How many points a run turned from valid into filtered, and how many it deleted.
    struct Change
    {
        int valid = 0;
        int points = 0;
    };
    // A track of a run with its counts before it.
    struct RunTrack
    {
        int id;
        boost::shared_ptr<TrackI> track;
        int valid;
        int points;
        FilterManager::Target target;
    };

    void CollectSegments();
    void CollectTopNodes();
    unsigned NowMs() const;
    // Runs the operation on each track of the run; a file whose track changed its valid or
    // total point count is marked modified.
    Change RunOnEach(const TrackOperation& operation);
    // Searches each track of the run on the worker; at the tick after, writes what was found,
    // marks modified the files whose counts changed and calls end with the change.
    void StartSearch(unsigned command, const Search& search,
                     const std::function<void(const Change&)>& end);
    std::vector<RunTrack> RunTracks() const;
    // Counts a track's change since the run began; marks its file modified when it changed.
    Change Count(const RunTrack& run);
    void FinishRun(Outcome outcome, int count);
    void FilterByValue();
    // Adds the diagnostic tracks of the one selected track and marks its stops.
    void FilterStops();
    // Makes the run's filtered points valid and checks their times anew.
    void RestoreFiltered();

    TrackTreeHolder& m_holder;
    const TracksStateI& m_state;
    GEventNotifyI& m_bus;
    boost::shared_ptr<MonotonicClock> m_clock;
    unsigned m_start = 0;
    std::vector<int> m_ids;
    FilterManager m_manager;
    CommandWork m_work;
    TimestampCommands m_times;
    FilterCommandsUiI* m_ui = nullptr;
    boost::shared_ptr<FilterReasonTable> m_reasons;
};
