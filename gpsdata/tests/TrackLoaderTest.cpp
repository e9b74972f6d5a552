/*
 * Drives TrackLoader with scripted fake readers and with real files, and checks what its listeners
 * and callers see. Open queues a task and returns its id; a thread of the loader reads it,
 * progress and finished events fire, and then GetStatus and GetResults are asked by id. The tests
 * wait on a FinishedLog before they ask, because the work runs on that other thread. A Latch holds
 * a scripted read back where the outcome depends on what is already queued. Whatever the loader's
 * thread calls is declared before the loader, so that it is destroyed after it.
 */
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "FakeTrackIO.h"
#include "PimTestFiles.h"
#include "core/String.h"
#include "gpsdata/TrackLoader.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

using Calls = std::vector<std::pair<std::wstring, double>>;

// A loader with the fake reader registered, its progress logged and its finished ids counted.
struct MonitoredLoader
{
    // A slot here captures this, so the object must stay where it was built. The number of
    // finished ids to wait for is fixed up front, and the answer is what the progress slot returns
    // for each report: 0 lets a read go on, -1 cancels it.
    explicit MonitoredLoader(FakeReader::Script script, int expectedFinished, int answer = 0)
        : reader(std::move(script)), progress(answer), finished(expectedFinished)
    {
        loader.RegisterReader(&reader);
        loader.GetProgressEvent().connect(
            [this](const std::wstring& path, double percent) { return progress(path, percent); });
        loader.GetFinishedEvent().connect([this](int id) { finished(id); });
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // loader goes, and its thread with it, while the reader and both logs still exist.
    FakeReader reader;
    ProgressLog progress;
    FinishedLog finished;
    TrackLoader loader;
};

TEST(TrackLoader, TwoFilesOfOneBatchReportAQuarterAndThreeQuartersThenTheEndMark)
{
    Latch go;
    MonitoredLoader m(
        [&go](FakeReader& reader, const std::wstring& path, std::vector<Pim::Track>&) {
            // Holds the first read until both files are queued. Without it the first could run as
            // a batch of one and report 50 instead of 25.
            go.Wait();
            reader.Report(path, 50);
            return TrackConvTask::DONE;
        },
        2);
    const int first = m.loader.Open(L"a.fake", FakeReader::Format());
    const int second = m.loader.Open(L"b.fake", FakeReader::Format());
    go.CountDown();
    ASSERT_TRUE(m.finished.Wait());
    // Each file has half of the range: 50 percent of the first is 50 / 2 = 25, and of the second
    // (100 + 50) / 2 = 75. The end of the batch comes as 101 with an empty path.
    EXPECT_EQ(m.progress.Calls(), (Calls{{L"a.fake", 25}, {L"b.fake", 75}, {L"", 101}}));
    EXPECT_EQ(m.finished.Ids(), (std::vector<int>{first, second}));
    // The monitor lasts for one batch; a later one has to ask for the progress event again.
    EXPECT_FALSE(m.loader.HasProgressMonitor());
    TrackConvTask task;
    ASSERT_TRUE(m.loader.GetStatus(second, task));
    EXPECT_EQ(task.status, TrackConvTask::DONE);
    EXPECT_EQ(task.filePath, L"b.fake");
    EXPECT_EQ(task.type, TrackConvTask::LOAD);
}

TEST(TrackLoader, ACancelStopsTheRunningTaskAndEndsTheQueuedOnesUnread)
{
    Latch go;
    FinishedLog cancelled(3);  // outlives the loader, whose thread calls it
    // The track is added before the report, so the cancelled read leaves one behind. The log in
    // the fixture waits for four ids, the three cancelled tasks and the later load, while the
    // separate log above stops at three.
    MonitoredLoader m(
        [&go](FakeReader& reader, const std::wstring& path, std::vector<Pim::Track>& tracks) {
            go.Wait();
            tracks.emplace_back();
            return reader.Report(path, 10) ? TrackConvTask::DONE : TrackConvTask::CANCELLED;
        },
        4, -1);
    const int running = m.loader.Open(L"a.fake", FakeReader::Format());
    const int queued1 = m.loader.Open(L"b.fake", FakeReader::Format());
    const int queued2 = m.loader.Open(L"c.fake", FakeReader::Format());
    // Connecting this late misses nothing, since the running read still waits on the latch and no
    // task can have ended.
    m.loader.GetFinishedEvent().connect([&cancelled](int id) { cancelled(id); });
    go.CountDown();
    ASSERT_TRUE(cancelled.Wait());
    // A later load shows that the queued ones never ran.
    const int later = m.loader.Open(L"d.fake", FakeReader::Format());
    ASSERT_TRUE(m.finished.Wait());
    // The queued ones end as the cancel reaches them, before the running one has stopped.
    EXPECT_EQ(m.finished.Ids(), (std::vector<int>{queued1, queued2, running, later}));
    // Ten percent of the first of three files is 10 / 3, logged as 3. The later load reports too
    // but leaves no entry, because the monitor went with the cancelled batch.
    EXPECT_EQ(m.progress.Calls(), (Calls{{L"a.fake", 3}, {L"", 101}}));
    for (const int id : {running, queued1, queued2}) {
        TrackConvTask task;
        ASSERT_TRUE(m.loader.GetStatus(id, task)) << id;
        EXPECT_EQ(task.status, TrackConvTask::CANCELLED) << id;
    }
    // The cancelled task's tracks stay with the loader until taken; the unread ones have none.
    std::vector<Pim::Track> tracks;
    m.loader.GetResults(running, tracks);
    EXPECT_EQ(tracks.size(), 1u);
    // A task without tracks leaves the vector as it is, so the track taken just before still
    // counts and the size stays 1.
    m.loader.GetResults(queued1, tracks);
    EXPECT_EQ(tracks.size(), 1u);
}

TEST(TrackLoader, WithoutAMonitorOrWithoutASlotTheLoadGoesOn)
{
    // The first round has no progress monitor, the second has one that nobody listens to. In both
    // Report has to answer true, or the script would return CANCELLED.
    for (const bool monitored : {false, true}) {
        FakeReader reader(
            [](FakeReader& r, const std::wstring& path, std::vector<Pim::Track>& tracks) {
                tracks.emplace_back();
                return r.Report(path, 50) ? TrackConvTask::DONE : TrackConvTask::CANCELLED;
            });
        FinishedLog finished(1);
        TrackLoader loader;
        loader.RegisterReader(&reader);
        if (monitored)
            loader.GetProgressEvent();  // attached, but no slot connected
        loader.GetFinishedEvent().connect([&finished](int id) { finished(id); });
        const int id = loader.Open(L"a.fake", FakeReader::Format());
        ASSERT_TRUE(finished.Wait());
        TrackConvTask task;
        ASSERT_TRUE(loader.GetStatus(id, task));
        EXPECT_EQ(task.status, TrackConvTask::DONE) << monitored;
        std::vector<Pim::Track> tracks;
        loader.GetResults(id, tracks);
        EXPECT_EQ(tracks.size(), 1u);
        // The same vector is passed again: a second delivery would make the size 2.
        loader.GetResults(id, tracks);
        EXPECT_EQ(tracks.size(), 1u) << "results are given once";
        EXPECT_TRUE(loader.GetStatus(id, task)) << "the status stays";
    }
}

TEST(TrackLoader, ProgressShowsLongPathsFromTheirLastSeparator)
{
    // A long path keeps its last separator, of whichever kind, and what follows it; dots stand for
    // the rest. The third row mixes both kinds and has 42 characters. A path whose one separator
    // is its first character, or which has none, stays whole even when it is long.
    const struct
    {
        std::wstring path;
        std::wstring shown;
    } rows[] = {
        {L"C:\\Users\\someone\\Documents\\Tracks\\2008\\ride.gpx", L"...\\ride.gpx"},
        {L"/home/someone/Documents/Tracks/2008/may/ride.gpx", L".../ride.gpx"},
        {L"C:\\Tracks\\folder\\mixed/separators\\last.gpx", L"...\\last.gpx"},
        {L"/short/path/ride.gpx", L"/short/path/ride.gpx"},
        {std::wstring(39, L'x'), std::wstring(39, L'x')},
        {L"/" + std::wstring(45, L'y'), L"/" + std::wstring(45, L'y')},
        {std::wstring(45, L'z'), std::wstring(45, L'z')},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TrackLoader::ShortenPath(row.path), row.shown) << String::WideToUtf8(row.path);
    // With the separator this is 40 characters, which is long enough to be cut, and since nothing
    // follows the separator only the dots and the separator remain.
    EXPECT_EQ(TrackLoader::ShortenPath(std::wstring(39, L'x') + L"/"), L".../");

    MonitoredLoader m(
        [](FakeReader& reader, const std::wstring& path, std::vector<Pim::Track>&) {
            // The script reports the full path, so the short form in the log below shows that the
            // loader shortens it on the way to the slot.
            reader.Report(path, 0);
            return TrackConvTask::DONE;
        },
        1);
    m.loader.Open(rows[0].path, FakeReader::Format());
    ASSERT_TRUE(m.finished.Wait());
    EXPECT_EQ(m.progress.Calls(), (Calls{{L"...\\ride.gpx", 0}, {L"", 101}}));
}

// Several rows hold the marks of two formats to fix which one wins: GPX over KML in either order,
// and the Magellan sentence over an RMC sentence that comes before it. The row with leading zero
// bytes passes its length, 6, because a plain C string would end at the first of them. In the row
// of 1000 spaces the tag starts at offset 1000, just past the bytes looked at.
TEST(TrackLoader, FormatsDetectedFromTheFirstBytes)
{
    const std::string folder = TestPaths::MakeTempDir();
    const struct
    {
        std::string content;
        std::wstring format;
    } rows[] = {
        {"<?xml version=\"1.0\"?><gpx><!-- <kml --></gpx>", L"GPX XML"},
        {"<?xml version=\"1.0\"?><kml><Document/></kml><gpx", L"GPX XML"},
        {"<?xml version=\"1.0\"?><kml><Document/></kml>", L"Google Earth"},
        {"$GPRMC,1\r\n$PMGNTRK,2\r\n", L"Magellan SD"},
        {"$GPGGA,1\r\n$GPRMC,2\r\n", L"SD Cicerino"},
        {"OziExplorer Track Point File Version 2.1\r\n", L"OziExplorer"},
        {std::string("\0\0<gpx", 6), L"GPX XML"},
        {std::string(1000, ' ') + "<gpx", L""},  // beyond the first 1000 bytes
        {"plain text", L""},
        {"", L""},
    };
    TrackLoader loader;
    for (const auto& row : rows) {
        const std::string path = folder + "/file";
        TestFiles::Write(path, row.content);
        const TrackFormat format = loader.AutodetectFormat(Wide(path));
        EXPECT_EQ(format.GetName(), row.format) << row.content;
        // An empty name and the automatic format go together, so a row with an empty format means
        // that nothing was recognised.
        EXPECT_EQ(format.IsAuto(), row.format.empty());
    }
    EXPECT_TRUE(loader.AutodetectFormat(Wide(folder + "/missing")).IsAuto());
    EXPECT_TRUE(loader.AutodetectFormat(Wide(folder)).IsAuto());
    // A pipe nobody writes to gives the automatic format at once instead of waiting.
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(loader.AutodetectFormat(Wide(fifo)).IsAuto());
}

// The same KML file is opened four times. A named format is not corrected by looking at the
// content, so GPX fails on it; the automatic format finds the KML reader and gives the same two
// tracks as asking for it by name; a format that no reader knows ends without one.
TEST(TrackLoader, TheFormatAskedForDecidesTheReader)
{
    const struct
    {
        TrackFormat format;
        TrackConvTask::Status status;
        size_t tracks;
    } rows[] = {
        {TrackFormats::GpxXml(), TrackConvTask::NO_FORMAT, 0},
        {TrackFormat(), TrackConvTask::DONE, 2},
        {TrackFormats::GoogleEarth(), TrackConvTask::DONE, 2},
        {TrackFormat(L"Unknown", L"*.*"), TrackConvTask::NO_FORMAT, 0},
    };
    FinishedLog finished(4);
    TrackLoader loader;
    loader.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(loader.Open(Wide(DATA + "two-documents.kml"), row.format));
    // Wait for all four before asking, as a status read earlier could still belong to an
    // unfinished task.
    ASSERT_TRUE(finished.Wait());
    for (size_t i = 0; i < ids.size(); ++i) {
        TrackConvTask task;
        ASSERT_TRUE(loader.GetStatus(ids[i], task));
        EXPECT_EQ(task.status, rows[i].status) << i;
        std::vector<Pim::Track> tracks;
        loader.GetResults(ids[i], tracks);
        EXPECT_EQ(tracks.size(), rows[i].tracks) << i;
    }
}

// Here the status is NO_FORMAT even for a path that cannot be opened, because no format can be
// detected for it. A reader called directly with its own format answers CANNOT_OPEN for the
// missing file, the folder and the pipe.
TEST(TrackLoader, MissingEmptyOrUnreadableFilesOfTheAutomaticFormatHaveNoFormat)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/empty", "");
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FinishedLog finished(4);
    TrackLoader loader;
    loader.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    std::vector<int> ids;
    for (const std::string& path : {folder + "/missing", folder + "/empty", folder, fifo})
        ids.push_back(loader.Open(Wide(path), TrackFormat()));
    ASSERT_TRUE(finished.Wait());
    for (int id : ids) {
        TrackConvTask task;
        ASSERT_TRUE(loader.GetStatus(id, task));
        EXPECT_EQ(task.status, TrackConvTask::NO_FORMAT);
    }
}

TEST(TrackLoader, AcceptableFormatsFollowTheRegistry)
{
    TrackLoader loader;
    std::vector<std::wstring> names;
    for (const TrackFormat& format : loader.GetAcceptableFormats())
        names.push_back(format.GetName());
    // The order is part of the check: the automatic format with its empty name comes first, then
    // the built-in readers' formats, and a reader registered later adds its own at the back.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"GPX XML", L"Google Earth", L"Magellan SD",
                                                L"NMEA", L"SD Cicerino", L"OziExplorer"}));
    EXPECT_TRUE(loader.GetAcceptableFormats().front().IsAuto());
    FakeReader reader;
    // A null reader is ignored both here and on unregistering, so the fake format is last after
    // the next call and the count returns to the old one at the end.
    loader.RegisterReader(nullptr);
    loader.RegisterReader(&reader);
    EXPECT_EQ(loader.GetAcceptableFormats().back(), FakeReader::Format());
    loader.UnregisterReader(&reader);
    loader.UnregisterReader(nullptr);
    EXPECT_EQ(loader.GetAcceptableFormats().size(), names.size());
}

// Eight threads wait on one latch and then call Open together on a loader that has not opened
// anything yet. Each must get an id of its own, and each id must finish once.
TEST(TrackLoader, FirstOpensFromManyThreadsAtOnce)
{
    const int threads = 8;
    FakeReader reader;
    FinishedLog finished(threads);
    TrackLoader loader;
    loader.RegisterReader(&reader);
    loader.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    Latch start;
    std::vector<std::thread> openers;
    // Sized in advance so that each thread writes its own element and the vector never grows while
    // they run.
    std::vector<int> ids(threads, -1);
    for (int t = 0; t < threads; ++t) {
        // The index is captured by value, because the loop has moved on by the time the thread
        // uses it.
        openers.emplace_back([&, t] {
            start.Wait();
            ids[t] = loader.Open(L"a.fake", FakeReader::Format());
        });
    }
    start.CountDown();
    // The ids may be read only after the joins. Both lists are then sorted, since the order in
    // which the threads got through is not fixed.
    for (std::thread& opener : openers)
        opener.join();
    ASSERT_TRUE(finished.Wait());
    std::vector<int> done = finished.Ids();
    std::sort(done.begin(), done.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(done, ids);
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST(TrackLoader, DestroyedDuringASlowReadTheReaderStops)
{
    Latch started;
    FakeReader reader(
        [&started](FakeReader& r, const std::wstring& path, std::vector<Pim::Track>&) {
            started.CountDown();
            // Reads for ever, until told to stop.
            while (r.Report(path, 50))
                std::this_thread::yield();
            return TrackConvTask::CANCELLED;
        });
    auto loader = std::make_unique<TrackLoader>();
    loader->RegisterReader(&reader);
    loader->Open(L"slow.fake", FakeReader::Format());
    // Makes sure that the read is under way. If the loader were destroyed before it began, the
    // endless loop would never be put to the test.
    ASSERT_TRUE(started.Wait());
    loader.reset();  // joins the reading thread: returns only once the reader stopped
    SUCCEED();
}

}  // namespace
