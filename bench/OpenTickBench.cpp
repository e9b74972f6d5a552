// Opens one track file through the file commands, as the program does, while a 20 ms QTimer
// fires the frame tick (Qt offscreen unless QT_QPA_PLATFORM says otherwise). Prints the longest
// gap between two ticks while the worker loads, the tick that merges the file into the
// document and the time from the open to the end of that tick. Run by bench/merge_big_gpx.sh.
//
// usage: BrvOpenTickBench FILE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "app/document/FileCommandsWindow.h"
#include "app/document/FileResources.h"
#include "app/document/FrameTick.h"
#include "app/document/OpenQueueWindow.h"
#include "app/document/TrackTreeHolder.h"
#include "app/document/TracksFileUI.h"
#include "app/document/TracksStateHolderImpl.h"
#include "core/LocalPath.h"
#include "trackio/GpxTrackLoader.h"

namespace {

typedef std::chrono::steady_clock Clock;

const int TICK_MS = 20;
const int GIVE_UP_MS = 300000;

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

struct Tick
{
    Clock::time_point start;
    Clock::duration length;
};

std::vector<int> FileIds()
{
    std::vector<int> files;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
    return files;
}

void Report(const std::vector<Tick>& ticks, size_t merge, Clock::duration handled,
            Clock::time_point open)
{
    double longest = 0;
    for (size_t i = 1; i <= merge; ++i)
        longest = std::max(longest, Ms(ticks[i].start - ticks[i - 1].start));
    const Tick& merged = ticks[merge];
    std::printf("ticks while loading:         %zu (every %d ms)\n", merge, TICK_MS);
    std::printf("longest gap while loading:   %.1f ms (target < 100)\n", longest);
    std::printf("merging tick:                %.1f ms (target <= 200)\n", Ms(merged.length));
    std::printf("  of it entering the document: %.1f ms\n", Ms(handled));
    if (merge + 1 < ticks.size())
        std::printf("gap after the merging tick:  %.1f ms\n",
                    Ms(ticks[merge + 1].start - merged.start));
    std::printf("open to merged:              %.3f s\n",
                Ms(merged.start + merged.length - open) / 1000);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    GpxTrackLoader::PrepareXmlParser();
    RegisterFileResources();
    TracksStateHolderImpl::EnsureCreated();

    FileCommandsWindow window;
    BenchQueueWindow queueWindow;
    TracksFileUI files(window, queueWindow);
    files.RegisterCommands(nullptr);

    // Around the file commands' own handler of the loaded file: the merge and its event.
    Clock::time_point handlerStart;
    Clock::duration handled{};
    files.GetQueue().OnOpenFinished().connect(
        [&](const TrackOpenTask&, TrackFileType) { handlerStart = Clock::now(); },
        boost::signals2::at_front);
    files.GetQueue().OnOpenFinished().connect(
        [&](const TrackOpenTask&, TrackFileType) { handled = Clock::now() - handlerStart; });

    std::vector<Tick> ticks;
    ticks.reserve(GIVE_UP_MS / TICK_MS + 16);
    size_t merge = 0;  // index of the tick that added the file, 0 while none did
    QTimer timer;
    timer.setInterval(TICK_MS);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const Clock::time_point start = Clock::now();
        const size_t before = FileIds().size();
        FireFrameTick();
        ticks.push_back({start, Clock::now() - start});
        if (merge == 0 && FileIds().size() > before)
            merge = ticks.size() - 1;
        // A few ticks after the merge show what it leaves for them.
        const bool idle = files.GetQueue().GetQueueSize() == 0 &&
                          files.GetQueue().GetState() == TrackOpenQueueImpl::IDLE;
        if ((merge > 0 && ticks.size() > merge + 5) || (merge == 0 && idle && ticks.size() > 1) ||
            ticks.size() >= ticks.capacity())
            application.quit();
    });

    const Clock::time_point open = Clock::now();
    files.GetQueue().OpenFile(LocalPath::ToWide(argv[1]));
    timer.start();
    application.exec();

    if (merge == 0 || queueWindow.failed) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    std::printf("file: %s, %d points\n", argv[1],
                TrackTreeHolder::Instance().GetTrack(FileIds().front())->GetPointCount());
    Report(ticks, merge, handled, open);
    return 0;
}
