// GPX files made to keep the loader busy for minutes, to take gigabytes or to read past the size
// it was given, generated here and never kept: each load ends within seconds of work with a
// clear status, a cancel acts within a second of work, and the peak memory of the load, measured
// in a child process, stays under 1 GiB. Work is the child's CPU time, which a busy machine does
// not stretch; the time on the clock only has to stay far from a hang.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "testsupport/ChildRun.h"
#include "testsupport/CpuTime.h"
#include "testsupport/Sanitizer.h"
#include "testsupport/TestPaths.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/LoadManager.h"
#include "trackio/OperationProgress.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kHostileHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n";
const std::string kHostilePoint = "<trkpt lat=\"48.1\" lon=\"11.5\"><ele>520</ele></trkpt>\n";
const long long kMegabyte = 1024 * 1024;

// head, unit repeated count times, tail; written in pieces, so the test holds no copy.
void WriteRepeated(const std::string& path, const std::string& head, const std::string& unit,
                   long long count, const std::string& tail)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    std::string block;
    const long long perBlock = std::max<long long>(1, kMegabyte / unit.size());
    for (long long i = 0; i < perBlock; ++i)
        block += unit;
    for (long long done = 0; done < count; done += perBlock) {
        const long long units = std::min(perBlock, count - done);
        out.write(block.data(), static_cast<std::streamsize>(units * unit.size()));
    }
    out << tail;
    ASSERT_TRUE(out.good()) << path;
}

std::string Attributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text;
}

// Reports every percent to a hook, as a user interface thread would watch them.
class WatchedProgress : public OperationProgress
{
public:
    explicit WatchedProgress(std::function<void(double)> hook) : m_hook(std::move(hook)) {}
    void SetPercent(double percent) override
    {
        OperationProgress::SetPercent(percent);
        m_hook(percent);
    }

private:
    std::function<void(double)> m_hook;
};

struct Outcome
{
    TrackLoaderI::LoadStatus status = TrackLoaderI::LS_UNKNOWN;
    long points = 0;
    bool reason = false;      // an error description was given
    long milliseconds = 0;    // of the whole load, on the clock
    long cpuMs = 0;           // of the whole load, CPU time
    long cancelLatency = -1;  // from the cancel to the end of the load, -1 without a cancel
    long cancelCpuMs = -1;    // the same in CPU time
    long growthMb = 0;
};

// Verify and load in a child process; the hook sees every percent of the progress. With
// cancelAfter, another thread asks for a cancel that long after the load began.
Outcome LoadInChild(const std::string& path, const std::function<void(double)>& hook,
                    std::chrono::milliseconds cancelAfter = std::chrono::milliseconds(-1))
{
    const ChildRun run = RunInChild(
        [&]() -> std::vector<long> {
            const LoadManager manager;
            TrackTree tree;
            auto dataSet = boost::make_shared<TrackDataSetImpl>();
            auto progress = boost::make_shared<WatchedProgress>(hook);
            const Clock::time_point start = Clock::now();
            const long startCpu = ProcessCpuMs();
            Clock::time_point cancelled = Clock::time_point::max();
            long cancelledCpu = -1;
            std::thread canceller;
            if (cancelAfter.count() >= 0) {
                canceller = std::thread([&] {
                    std::this_thread::sleep_for(cancelAfter);
                    cancelledCpu = ProcessCpuMs();
                    cancelled = Clock::now();
                    progress->SetCancel();
                });
            }
            const LoadManager::Loaded loaded = manager.Load(TestFiles::Wide(path), TFT_UNKNOWN,
                                                            tree.GetCreator(), dataSet, progress);
            const Clock::time_point end = Clock::now();
            const long endCpu = ProcessCpuMs();
            if (canceller.joinable())
                canceller.join();
            const auto ms = [](Clock::duration d) {
                return static_cast<long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
            };
            const bool cancelledFirst = cancelled < end;
            return {loaded.status,
                    dataSet->GetTrackDataI().GetPointCount(),
                    !loaded.reason.empty(),
                    ms(end - start),
                    cancelledFirst ? ms(end - cancelled) : -1,
                    endCpu - startCpu,
                    cancelledFirst ? endCpu - cancelledCpu : -1};
        },
        3 * 512 * kMegabyte);
    Outcome outcome;
    outcome.status = static_cast<TrackLoaderI::LoadStatus>(run.results[0]);
    outcome.points = run.results[1];
    outcome.reason = run.results[2] != 0;
    outcome.milliseconds = run.results[3];
    outcome.cancelLatency = run.results[4];
    outcome.cpuMs = run.results[5];
    outcome.cancelCpuMs = run.results[6];
    outcome.growthMb = run.growthMb;
    return outcome;
}

struct HostileFile
{
    const char* name;
    std::function<void(const std::string& path)> write;
    // Called with the path and each percent while the file loads.
    std::function<void(const std::string& path, double percent)> whileLoading;
    long maxGrowthMb;
    TrackLoaderI::LoadStatus status = TrackLoaderI::LS_BAD_FORMAT;
    long points = 0;
};

// The first part of a track, to which a hole of 300 MB is added as soon as the load has read
// its first block: read further, it would cost the loader hundreds of megabytes.
void WriteFileThatWillGrow(const std::string& path)
{
    WriteRepeated(path, kHostileHead + "<trk><trkseg>\n", kHostilePoint, 40000, "");
}

void GrowOnce(const std::string& path, double percent)
{
    struct stat info;
    if (percent > 5 && ::stat(path.c_str(), &info) == 0 && info.st_size < 300 * kMegabyte) {
        ASSERT_EQ(::truncate(path.c_str(), info.st_size + 300 * kMegabyte), 0);
    }
}

std::vector<HostileFile> HostileFiles()
{
    const auto nothing = [](const std::string&, double) {};
    return {
        {"100,000 attributes on one element",
         [](const std::string& path) {
             TestFiles::Write(path, kHostileHead + "<trk><trkseg><trkpt lat=\"48.1\" lon=\"11.5\"" +
                                        Attributes(100000) + "/></trkseg></trk></gpx>\n");
         },
         nothing, 1024},
        {"100 MB of tiny elements",
         [](const std::string& path) {
             WriteRepeated(path, kHostileHead, "<a/>", (100 * 1000 * 1000 - 100) / 4, "</gpx>\n");
         },
         nothing, 1024},
        {"a million one-point tracks",
         [](const std::string& path) {
             WriteRepeated(path, kHostileHead,
                           "<trk><trkseg>" + kHostilePoint + "</trkseg></trk>\n", 1000000,
                           "</gpx>\n");
         },
         nothing, 1024},
        // Read up to the size it had when the load began, it ends inside its first segment.
        {"a file that grows while it loads", WriteFileThatWillGrow, GrowOnce, 64,
         TrackLoaderI::LS_CUT_OFF, 40000},
    };
}

}  // namespace

TEST(GpxHostile, EachLoadEndsSoonWithAClearStatusInBoundedMemory)
{
    const std::string folder = TestPaths::MakeTempDir();
    // The sanitizers' code runs several times slower and their memory says nothing here.
    const long slow = BuiltWithThreadSanitizer() ? 20 : BuiltWithSanitizer() ? 5 : 1;
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.name);
        const std::string path = folder + "/hostile.gpx";
        file.write(path);
        const Outcome outcome =
            LoadInChild(path, [&](double percent) { file.whileLoading(path, percent); });
        EXPECT_EQ(outcome.status, file.status);
        EXPECT_TRUE(outcome.reason);
        EXPECT_EQ(outcome.points, file.points);
        EXPECT_LT(outcome.cpuMs, 10000 * slow);
        EXPECT_LT(outcome.milliseconds, 120000 * slow);
        if (!BuiltWithSanitizer()) {
            EXPECT_LT(outcome.growthMb, file.maxGrowthMb);
        }

        // A cancel soon after the start acts within a second of work, whatever the load was
        // doing.
        file.write(path);
        const Outcome cancelled = LoadInChild(
            path, [&](double percent) { file.whileLoading(path, percent); },
            std::chrono::milliseconds(50));
        EXPECT_TRUE(cancelled.status == TrackLoaderI::LS_CANCELLED ||
                    cancelled.status == file.status)
            << cancelled.status;
        EXPECT_LT(cancelled.cancelCpuMs, 1000 * slow);
        EXPECT_LT(cancelled.cancelLatency, 30000 * slow);
        std::remove(path.c_str());
    }
}
