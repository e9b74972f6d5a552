// Opens one track file through the file commands, as the program does, while the frame tick
// runs (Qt offscreen unless QT_QPA_PLATFORM says otherwise). Prints the longest gap between
// two ticks while the worker loads, the longest until the file has entered the document (the
// five ticks after the merge included), the tick that merges the file into the document and
// the time from the open to the end of that tick. Run by bench/merge_big_gpx.sh and
// bench/program-bench.
//
// usage: BrvOpenTickBench [--frame] FILE
//        BrvOpenTickBench --frame --merge FILE OTHER
//   without --frame a plain 20 ms QTimer fires the tick and no window exists;
//   with --frame the program's own start-up makes the main window (1280x800, its panes and the
//   status bar with the queue's progress) and its tick driver paces the ticks;
//   with --merge both files open first, then the Track menu's Merge of the two runs as its menu
//   entry would, and the gaps are timed from the command until the merged file has entered.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/files/FileCommandsWindow.h"
#include "app/document/files/FileResources.h"
#include "app/document/files/OpenQueueWindow.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/ProgressStatusBar.h"
#include "app/shell/startup/MainApp.h"
#include "baseui/CommandBars.h"
#include "core/LocalPath.h"
#include "trackio/GpxTrackLoader.h"

namespace {

typedef std::chrono::steady_clock Clock;

const int TICK_MS = 20;
const int GIVE_UP_MS = 300000;
const int SETTLE_MS = 500;

double Ms(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// The program's window, except that a file that cannot open ends the run instead of waiting
// for an answer nobody gives.
class BenchQueueWindow : public OpenQueueWindow
{
public:
    int ShowOpenError(const ErrorDialog& dialog) override
    {
        std::fprintf(stderr, "%ls\n", dialog.content.c_str());
        failed = true;
        return CANCEL;
    }
    bool failed = false;
};

// CPU time of the calling thread: a long gap with little of it was the scheduler's, not ours.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::vector<int> FileIds()
{
    std::vector<int> files;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    return files;
}

// Opens the file and times every tick after that, from a slot that runs before all others
// (connected before anything else exists) to one in the late group, which runs after all of
// the first group. Notes the tick that adds the file and ends the event loop a few ticks
// later, or when the queue went idle without adding it.
class TickRecorder
{
public:
    TickRecorder()
    {
        m_ticks.reserve(GIVE_UP_MS / TICK_MS + 16);
        m_first = ConnectFrameTick([this] { OnStart(); });
        m_late = ConnectFrameTickLate([this] { OnEnd(); });
    }

    void Open(TracksFileUI& files, const char* path)
    {
        Begin(files, [&files, path] { files.GetQueue().OpenFile(LocalPath::ToWide(path)); });
    }
    // Times the ticks from the action on, until it has added a file.
    void Begin(TracksFileUI& files, const std::function<void()>& action)
    {
        m_files = &files;
        m_open = Clock::now();
        m_openCpuMs = ThreadCpuMs();
        m_filesBefore = FileIds().size();
        action();
    }
    bool Merged() const { return m_merge > 0; }
    // With merging, of the Merge command rather than an open.
    void Report(Clock::duration handled, bool merging) const;

private:
    struct Gaps
    {
        double longest = 0;      // until the tick that added the file
        double cpu = 0;          // the GUI thread's CPU time in that gap
        size_t at = 0;           // the tick after it
        double longestTick = 0;  // before the one that added the file
        double entering = 0;     // the longest, the ticks after that one included
    };
    Gaps Measure() const;
    struct Tick
    {
        Clock::time_point start;
        Clock::duration length;
        double cpuMs;  // the GUI thread's CPU time at the start
    };

    void OnStart()
    {
        m_start = Clock::now();
        m_startCpuMs = ThreadCpuMs();
    }
    void OnEnd()
    {
        if (!m_files)
            return;
        m_ticks.push_back({m_start, Clock::now() - m_start, m_startCpuMs});
        if (m_merge == 0 && FileIds().size() > m_filesBefore)
            m_merge = m_ticks.size();
        // A few ticks after the merge show what it leaves for them.
        const bool idle = m_files->GetQueue().GetQueueSize() == 0 &&
                          m_files->GetQueue().GetState() == TrackOpenQueueImpl::IDLE &&
                          !BackgroundWork::Instance().IsBusy();
        if ((m_merge > 0 && m_ticks.size() > m_merge + 5) || (m_merge == 0 && idle) ||
            m_ticks.size() >= m_ticks.capacity())
            QCoreApplication::exit(0);
    }

    boost::signals2::scoped_connection m_first;
    boost::signals2::scoped_connection m_late;
    TracksFileUI* m_files = nullptr;  // null until the open
    Clock::time_point m_open;
    double m_openCpuMs = 0;
    std::vector<Tick> m_ticks;
    Clock::time_point m_start;
    double m_startCpuMs = 0;
    size_t m_filesBefore = 0;
    size_t m_merge = 0;  // number of the tick that added the file, from 1; 0 while none did
};

TickRecorder::Gaps TickRecorder::Measure() const
{
    // The action stands for the tick before the first.
    Gaps gaps;
    for (size_t i = 1; i <= m_merge; ++i) {
        if (i < m_merge)
            gaps.longestTick = std::max(gaps.longestTick, Ms(m_ticks[i - 1].length));
        const Clock::time_point before = i == 1 ? m_open : m_ticks[i - 2].start;
        const double gap = Ms(m_ticks[i - 1].start - before);
        if (gap > gaps.longest) {
            gaps.longest = gap;
            gaps.cpu = m_ticks[i - 1].cpuMs - (i == 1 ? m_openCpuMs : m_ticks[i - 2].cpuMs);
            gaps.at = i;
        }
    }
    // Until entered: every tick recorded, the few after the merge as well.
    gaps.entering = gaps.longest;
    for (size_t i = m_merge + 1; i <= m_ticks.size(); ++i)
        gaps.entering = std::max(gaps.entering, Ms(m_ticks[i - 1].start - m_ticks[i - 2].start));
    return gaps;
}

void TickRecorder::Report(Clock::duration handled, bool merging) const
{
    const Gaps gaps = Measure();
    const Tick& merged = m_ticks[m_merge - 1];
    const double toMerged = Ms(merged.start + merged.length - m_open) / 1000;
    if (merging) {
        std::printf("ticks while merging:         %zu (due every %d ms)\n", m_merge - 1, TICK_MS);
        std::printf("longest gap until merged:    %.1f ms (target < 100)\n", gaps.entering);
        std::printf("tick the merged file entered: %.1f ms\n", Ms(merged.length));
        std::printf("command to merged:           %.3f s\n", toMerged);
        return;
    }
    std::printf("ticks while loading:         %zu (due every %d ms)\n", m_merge - 1, TICK_MS);
    std::printf(
        "longest gap while loading:   %.1f ms (target < 100), before tick %zu, %.0f ms "
        "after the open; the GUI thread ran %.1f ms of it\n",
        gaps.longest, gaps.at, Ms(m_ticks[gaps.at - 1].start - m_open), gaps.cpu);
    std::printf("longest tick while loading:  %.1f ms\n", gaps.longestTick);
    std::printf("longest gap until entered:   %.1f ms (target < 100)\n", gaps.entering);
    std::printf("merging tick:                %.1f ms (target < 100)\n", Ms(merged.length));
    std::printf("  of it entering the document: %.1f ms\n", Ms(handled));
    if (m_merge < m_ticks.size())
        std::printf("gap after the merging tick:  %.1f ms\n",
                    Ms(m_ticks[m_merge].start - merged.start));
    std::printf("open to merged:              %.3f s\n", toMerged);
}

// Around the file commands' own handler of the loaded file: the merge and its event.
class HandlerTimer
{
public:
    explicit HandlerTimer(TracksFileUI& files)
    {
        m_before = files.GetQueue().OnOpenFinished().connect(
            [this](const TrackOpenTask&, TrackFileType) { m_start = Clock::now(); },
            boost::signals2::at_front);
        m_after = files.GetQueue().OnOpenFinished().connect(
            [this](const TrackOpenTask&, TrackFileType) { handled = Clock::now() - m_start; });
    }
    Clock::duration handled{};

private:
    boost::signals2::scoped_connection m_before;
    boost::signals2::scoped_connection m_after;
    Clock::time_point m_start;
};

// The plain timer; returns when the recorder ends the loop.
void RunOnTimer(QApplication& application, TracksFileUI& files, TickRecorder& recorder,
                const char* path)
{
    files.RegisterCommands(nullptr);
    QTimer timer;
    timer.setInterval(TICK_MS);
    QObject::connect(&timer, &QTimer::timeout, [] { FireFrameTick(); });
    recorder.Open(files, path);
    timer.start();
    application.exec();
}

// Runs the program's start-up and window with what start sets going in it; false when the
// window could not be made.
bool RunApp(TracksFileUI& files, const std::function<void(MainApp&)>& start)
{
    MainApp::Parts parts;
    parts.files = &files;
    parts.singleInstance = false;
    MainApp app(parts);
    if (!app.InitInstance())
        return false;
    start(app);
    app.Run();
    return true;
}

// The program's start-up, window and tick driver; false when the window could not be made.
// The file opens once the window has shown and painted, so that the gaps are the load's and
// not the first paint's.
bool RunInFrame(TracksFileUI& files, TickRecorder& recorder, const char* path)
{
    return RunApp(files, [&](MainApp&) {
        QTimer::singleShot(SETTLE_MS, [&] { recorder.Open(files, path); });
    });
}

// The same with both files opened first, then merged by the Track menu's command once they
// have entered and the status bar has cleared.
bool MergeInFrame(TracksFileUI& files, TickRecorder& recorder, const char* path, const char* other)
{
    bool merging = false;
    boost::signals2::scoped_connection watch;
    return RunApp(files, [&](MainApp& app) {
        QTimer::singleShot(SETTLE_MS, [&] {
            files.GetQueue().OpenFiles({LocalPath::ToWide(path), LocalPath::ToWide(other)},
                                       TFT_GPX);
        });
        watch = ConnectFrameTickLate([&] {
            const TrackOpenQueueImpl& queue = files.GetQueue();
            if (merging || FileIds().size() < 2 || queue.GetState() != TrackOpenQueueImpl::IDLE ||
                queue.GetQueueSize() > 0 || !app.GetFrame()->GetStatusBar()->IsIdle())
                return;
            merging = true;
            TracksStateHolderImpl::Instance().SetActiveTracks(FileIds(), FileIds().front());
            recorder.Begin(files, [&app] {
                app.GetFrame()->GetCommandBars()->Execute(TrackMenuUI::CMD_MERGE);
            });
        });
    });
}

}  // namespace

int main(int argc, char** argv)
{
    const bool merge =
        argc == 5 && std::strcmp(argv[1], "--frame") == 0 && std::strcmp(argv[2], "--merge") == 0;
    const bool frame = merge || (argc == 3 && std::strcmp(argv[1], "--frame") == 0);
    if (argc != 2 && !frame) {
        std::fprintf(stderr, "usage: %s [--frame] FILE\n       %s --frame --merge FILE OTHER\n",
                     argv[0], argv[0]);
        return 2;
    }
    const char* path = argv[merge ? argc - 2 : argc - 1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program reads its command line from the application: only the window's size.
    char size[] = "-s1280x800";
    char* qtArgv[] = {argv[0], size, nullptr};
    int qtArgc = 2;
    TickRecorder recorder;
    QApplication application(qtArgc, qtArgv);
    GpxTrackLoader::PrepareXmlParser();
    RegisterFileResources();
    TracksStateHolderImpl::EnsureCreated();

    FileCommandsWindow window;
    BenchQueueWindow queueWindow;
    TracksFileUI files(window, queueWindow);
    HandlerTimer handler(files);

    if (merge) {
        if (!MergeInFrame(files, recorder, path, argv[argc - 1])) {
            std::fprintf(stderr, "the main window could not be made\n");
            return 1;
        }
    } else if (frame) {
        if (!RunInFrame(files, recorder, path)) {
            std::fprintf(stderr, "the main window could not be made\n");
            return 1;
        }
    } else {
        RunOnTimer(application, files, recorder, path);
    }

    if (!recorder.Merged() || queueWindow.failed) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    std::printf("file: %s, %d points%s\n", path,
                TrackTreeHolder::Instance().GetTrack(FileIds().front())->GetPointCount(),
                frame ? ", in the main window" : "");
    if (merge)
        std::printf("merged: %d points\n",
                    TrackTreeHolder::Instance().GetTrack(FileIds().back())->GetPointCount());
    recorder.Report(handler.handled, merge);
    return 0;
}
