// Runs each search command of the filters (by value with a 40 km/h limit, spikes, local
// inconsistencies, stops), restoring a quarter of the points filtered, shifting the times by an
// hour, resetting them, and the Track menu's reverse and restructure through the commands'
// routing on one continuous noisy 1,000,000-point segment (SeededTracks, made anew for each
// command) while a 20 ms timer fires the frame tick, with Qt offscreen and every box answered
// at once (Yes). Prints each run's longest gap between two ticks, from the command to the tick
// that wrote the result, and the longest of all. A timed run, not a Google Benchmark (see
// bench/program-bench).
//
// usage: BrvFilterTickBench [POINTS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <boost/make_shared.hpp>

#include <QApplication>
#include <QTimer>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/filters/FilterCommandsUiI.h"
#include "app/filters/FilterResources.h"
#include "app/filters/FilterUI.h"
#include "app/filters/tests/SeededTracks.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MainFrameImpl.h"
#include "core/MonotonicClock.h"

namespace {

typedef std::chrono::steady_clock Clock;

constexpr int TICK_MS = 20;

double Ms(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// The dialogs answered: a maximum speed of 40 km/h; the stops' files enter the document.
class BenchUi : public FilterCommandsUiI
{
public:
    explicit BenchUi(TracksFileUI& files) : m_files(files) {}

    bool AskSetTime(SetTimeRequest&) override { return false; }
    bool AskValueFilters(std::vector<ValueFilterRows::Record>& filters) override
    {
        filters = {{7, L"Speed >40 km/h", 40}};
        return true;
    }
    bool AskShiftStart(Time& localStart) override
    {
        localStart += TimeSpan(1, 0, 0);
        return true;
    }
    int AddFile(const TrackTreeReaderI& reader, const TrackDataSetI& data, const std::wstring& name,
                const PreparedFile* prepared) override
    {
        return m_files.AddFileToTree(reader, data, name, 0, prepared);
    }

private:
    TracksFileUI& m_files;
};

struct SettingsUi : RestructureUiI
{
    int ShowMessage(const std::wstring&, unsigned) override { return AppMessageBox::IdYes; }
    bool AskRebuildSettings() override { return true; }
};

// A file of one segment of the points, selected; the file's id.
int OpenWalk(const std::vector<TrackPoint>& points)
{
    TrackTree tree;
    TrackDataSetImpl data;
    const boost::shared_ptr<TrackTreeCreatorI> creator = tree.GetCreator();
    const int file = creator->AddFile(TrackInfo::WholeFile());
    auto segment = boost::make_shared<TrackData>();
    segment->points = points;
    data.Add(creator->AddSegment(TrackInfo::Segment(), file, -1), segment);
    const int id = TrackTreeHolder::Instance().AddFile(*tree.GetReader(), data).front();
    TracksStateHolderImpl::Instance().SetActiveTracks({id}, id);
    return id;
}

// The points with that share of them filtered, at random.
std::vector<TrackPoint> Filtered(std::vector<TrackPoint> points, double share)
{
    std::mt19937 random(4);
    std::bernoulli_distribution marked(share);
    for (TrackPoint& point : points) {
        if (marked(random))
            point.SetFilterReason(12);
    }
    return points;
}

void CloseAll()
{
    std::vector<int> files, removed;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    TrackTreeHolder::Instance().RemoveNodes(files, removed);
}

// Fires the tick every 20 ms and keeps the longest gap between two ticks since Begin.
class TickTimer
{
public:
    TickTimer()
    {
        m_timer.setInterval(TICK_MS);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            m_longest = std::max(m_longest, Ms(now - m_last));
            m_last = now;
            FireFrameTick();
        });
        m_timer.start();
    }
    void Begin()
    {
        m_last = Clock::now();
        m_longest = 0;
    }
    double Longest() const { return m_longest; }

private:
    QTimer m_timer;
    Clock::time_point m_last;
    double m_longest = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    RegisterFilterResources();
    TracksStateHolderImpl::EnsureCreated();
    const std::vector<TrackPoint> walk = SeededTracks::Walk(26, count);
    ScriptedFileUi fileUi;
    TracksFileUI files(fileUi, fileUi);
    BenchUi ui(files);
    MainFrameImpl frame;
    FilterUI filters(TrackTreeHolder::Instance(),
                     TracksStateHolderImpl::Instance().GetTracksState(),
                     GEventManagerImpl::Instance(), MonotonicClock::System());
    filters.RegisterCommands(frame);
    filters.SetUi(&ui);
    SettingsUi settings;
    TrackMenuUI menu(files, settings);
    menu.RegisterCommands(frame);
    std::wstring report;
    AppMessageBox::SetHook([&report](const std::wstring& text, unsigned) {
        report = text;
        return AppMessageBox::IdYes;
    });
    TickTimer ticks;
    const struct
    {
        unsigned command;
        const char* name;
        double filtered;  // the share of the points filtered first
    } runs[] = {{FilterUI::CMD_BY_VALUE, "by value (32902)", 0},
                {FilterUI::CMD_SPIKES, "spikes (32903)", 0},
                {FilterUI::CMD_LOCAL, "local inconsistencies (32904)", 0},
                {FilterUI::CMD_STOPS, "stops (32905)", 0},
                {FilterUI::CMD_RESTORE_FILTERED, "restore filtered points (32921)", 0.25},
                {FilterUI::CMD_SHIFT_TIMES, "shift times (32907)", 0},
                {FilterUI::CMD_RESET_TIMES, "reset times (32908)", 0},
                {TrackMenuUI::CMD_REVERSE, "reverse (33005)", 0},
                {TrackMenuUI::CMD_RESTRUCTURE, "restructure (33001)", 0}};
    double longest = 0;
    for (const auto& run : runs) {
        CloseAll();
        OpenWalk(Filtered(walk, run.filtered));
        report.clear();
        ticks.Begin();
        const Clock::time_point start = Clock::now();
        frame.OnCommand(run.command);
        while (BackgroundWork::Instance().IsBusy())
            application.processEvents(QEventLoop::WaitForMoreEvents);
        const double took = Ms(Clock::now() - start);
        // The tick after the one that wrote the result shows what writing it held up.
        while (Ms(Clock::now() - start) < took + 2 * TICK_MS)
            application.processEvents(QEventLoop::WaitForMoreEvents);
        longest = std::max(longest, ticks.Longest());
        std::replace(report.begin(), report.end(), L'\n', L' ');
        std::printf("%-32s longest tick gap %6.1f ms, run %6.0f ms, %ls\n", run.name,
                    ticks.Longest(), took, report.empty() ? L"no report" : report.c_str());
    }
    std::printf("longest tick gap of a command run: %.1f ms (target < 100) at %d points\n", longest,
                count);
    CloseAll();
    return 0;
}
