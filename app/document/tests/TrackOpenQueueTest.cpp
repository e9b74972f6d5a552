// The open queue driven by hand-fired polls, with a scripted window.
#include "app/document/files/TrackOpenQueueImpl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "app/document/bus/FrameTick.h"
#include "app/document/files/FileResources.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WithoutFileOverride.h"
#include "trackio/GpxTrackLoader.h"

namespace {

// Two valid fixes ten seconds apart and away from 0°, 0°, which is enough to open as a track. The
// content alone identifies it as GPX when no type is given.
const char* const SMALL_GPX =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
    "<trkpt lat=\"48.1\" lon=\"11.5\"><time>2020-01-01T10:00:00Z</time></trkpt>"
    "<trkpt lat=\"48.2\" lon=\"11.6\"><time>2020-01-01T10:00:10Z</time></trkpt>"
    "</trkseg></trk></gpx>\n";

// Plays the main window: it records each dialog, then returns the next scripted answer. Tests can
// fill the script after OpenFiles because dialogs come up only during polling.
struct ScriptedUi : OpenQueueUiI
{
    bool minimised = false;
    int blinks = 0;
    std::vector<ErrorDialog> shown;
    std::deque<int> answers;
    // Runs inside ShowOpenError, after the dialog is recorded and before its answer is taken, so a
    // test can act while the dialog is still open.
    std::function<void()> during;

    bool IsMainWindowMinimised() const override { return minimised; }
    void BlinkAppTitle() override { ++blinks; }
    int ShowOpenError(const ErrorDialog& dialog) override
    {
        shown.push_back(dialog);
        if (during)
            during();
        // With the script used up the answer is NOTHING, so an unforeseen dialog still returns and
        // shows up in the count of shown dialogs.
        const int answer = answers.empty() ? int(NOTHING) : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
};

// A loader whose status the test sets, and which can hold until it is cancelled.
std::atomic<int> g_status{TrackLoaderI::LS_OK};
// Atomic, because the load runs on another thread while the test thread sets and reads these
// flags.
std::atomic<bool> g_hold{false};
std::atomic<bool> g_sawCancel{false};

// Sniff refuses every file, so this loader is reached only when a test passes TFT_CSV itself.
class ScriptedLoader : public TrackLoaderI
{
public:
    std::string GetDefaultExt() const override { return "x"; }
    bool Sniff(const char*, int) const override { return false; }

protected:
    LoadStatus Load(const std::wstring&, boost::shared_ptr<TrackTreeCreatorI>,
                    boost::shared_ptr<TrackDataSetI>,
                    boost::shared_ptr<OperationProgressI> progress) override
    {
        // Waits in steps of a millisecond and leaves when the test lifts the hold or the load is
        // cancelled. A cancelled load then reports LS_CANCELLED whatever g_status says.
        while (g_hold && !progress->IsCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (progress->IsCancelled()) {
            g_sawCancel = true;
            return LS_CANCELLED;
        }
        // Set for every status, even LS_OK. The dialogs append it in brackets, which is where the
        // expected "(disk gone)" comes from.
        SetErrorDesc(L"disk gone");
        // The cast lets a test return any number, such as the 13 of the "unknown status" row.
        return static_cast<LoadStatus>(g_status.load());
    }
};

// A table with a single CSV row. The queue takes ownership of the manager, so each queue needs a
// new one.
std::unique_ptr<LoadManager> ScriptedLoads()
{
    std::vector<TrackFormatRow> rows;
    rows.push_back(
        {TFT_CSV, [] { return std::unique_ptr<TrackLoaderI>(new ScriptedLoader); }, nullptr, 0});
    return std::make_unique<LoadManager>(rows);
}

class TrackOpenQueueTest : public ::testing::Test
{
protected:
    // The loader's flags are globals that outlive a test, so they are set back here; otherwise a
    // hold left on by one test would stall the next scripted load.
    void SetUp() override
    {
        RegisterFileResources();
        // The slash is needed because File and Path join directory and name by plain
        // concatenation.
        m_dir = TestPaths::MakeTempDir() + "/";
        g_status = TrackLoaderI::LS_OK;
        g_hold = false;
        g_sawCancel = false;
    }

    // Returns exactly what Path gives for the same name, so tests can compare it with the paths
    // the queue reports.
    std::wstring File(const std::string& name, const std::string& content)
    {
        TestFiles::Write(m_dir + name, content);
        return Path(name);
    }
    std::wstring Path(const std::string& name) { return String::Utf8ToWide(m_dir + name); }

    // Call it before the first poll, or early results go unrecorded. It should also come before a
    // test connects a handler of its own that throws, so that the file is recorded first. The
    // lambdas keep a pointer to the fixture, which outlives the queues local to a test.
    void Watch(TrackOpenQueueImpl& queue)
    {
        queue.OnOpenFinished().connect([this](const TrackOpenTask& task, TrackFileType type) {
            opened.push_back(task.GetPath());
            types.push_back(type);
        });
        queue.OnFileDropped().connect(
            [this](const std::wstring& path) { dropped.push_back(path); });
    }

    // Polls until the queue is empty and idle.
    static void Drain(TrackOpenQueueImpl& queue)
    {
        // The deadline turns a stuck queue into a failure instead of a hang. Polling comes before
        // the check, so there is at least one poll even on an idle queue.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            queue.Poll();
            if (queue.GetQueueSize() == 0 && queue.GetState() == TrackOpenQueueImpl::IDLE)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < end);
        // This marks the test as failed but does not stop it, so the caller's later expectations
        // still run and show how far the queue got.
        ADD_FAILURE() << "the queue did not drain";
    }

    std::string m_dir;
    ScriptedUi ui;
    std::vector<std::wstring> opened, dropped;
    std::vector<TrackFileType> types;
};

// Keeps the buttons' order, so comparing the texts also checks how the dialog lays them out.
std::vector<std::wstring> Texts(const OpenQueueUiI::ErrorDialog& dialog)
{
    std::vector<std::wstring> texts;
    for (const auto& button : dialog.buttons)
        texts.push_back(button.second);
    return texts;
}

}  // namespace

TEST_F(TrackOpenQueueTest, SkipsAMissingFileAndOpensTheOthersInOrder)
{
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    const std::wstring first = File("a.gpx", SMALL_GPX), third = File("c.gpx", SMALL_GPX);
    queue.OpenFiles({first, Path("b.gpx"), third}, TFT_UNKNOWN);
    // The first file is current as soon as it is queued, before any poll.
    EXPECT_EQ(queue.GetCurrentFileName(), first);
    ui.answers = {OpenQueueUiI::SKIP};
    Drain(queue);

    EXPECT_EQ(opened, (std::vector<std::wstring>{first, third}));
    EXPECT_EQ(types, (std::vector<TrackFileType>{TFT_GPX, TFT_GPX}));
    EXPECT_EQ(dropped, (std::vector<std::wstring>{Path("b.gpx")}));
    ASSERT_EQ(ui.shown.size(), 1u);
    // All four buttons appear: Retry because a missing file may turn up, and Skip all because
    // c.gpx still waits behind this one.
    EXPECT_EQ(Texts(ui.shown[0]),
              (std::vector<std::wstring>{L"&Skip", L"Skip &all", L"&Retry", L"Cancel"}));
    EXPECT_EQ(ui.shown[0].instruction, L"An error occurred while opening file");
    EXPECT_EQ(ui.shown[0].content, Path("b.gpx") + L".\n\nThe file does not exist.");
    // An idle queue counts as complete and names no file.
    EXPECT_EQ(queue.GetPercent(), 100);
    EXPECT_EQ(queue.GetCurrentFileName(), L"");
}

// While work elsewhere reads the document, a loaded file waits to enter it.
TEST_F(TrackOpenQueueTest, ALoadedFileWaitsWhileTheQueueIsHeld)
{
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    bool hold = true;
    // Captured by reference, so changing the local variable below changes what the queue is told
    // at its next question.
    queue.SetHold([&hold] { return hold; });
    queue.OpenFile(File("a.gpx", SMALL_GPX));
    // A second of polls: long enough for the small load, which then waits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
        queue.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(opened.empty());
    // The file is still in the queue's hands: held back, neither delivered nor dropped.
    EXPECT_EQ(queue.GetState(), TrackOpenQueueImpl::BUSY);
    hold = false;
    Drain(queue);
    // Exactly one delivery: the wait neither lost the file nor handed it over twice.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TrackOpenQueueTest, ReportsEachStatusWithItsMessageTitleAndIcon)
{
    struct Case
    {
        const char* what;
        // A function rather than a path, so that each file is made in its own row's turn, with
        // WithoutFileOverride already in force.
        std::function<std::wstring()> make;
        TrackFileType type;
        // Matters only in the TFT_CSV rows, where the scripted loader returns it; the other rows
        // never reach that loader.
        int loaderStatus;
        std::wstring message;
        bool isError;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { return Path("none.gpx"); }, TFT_UNKNOWN, 10, L"The file does not exist.",
         false},
        // What cannot be read says why: none of it is blocked by another application.
        {"unreadable",
         [&] {
             const std::wstring path = File("locked.gpx", SMALL_GPX);
             // The file exists but has no permission bits, so the check for existence passes and
             // only reading fails.
             chmod((m_dir + "locked.gpx").c_str(), 0);
             return path;
         },
         TFT_UNKNOWN, 10, L"The file cannot be read.\n(You have no permission to read the file.)",
         false},
        {"pipe",
         [&] {
             // Nobody writes to this pipe, so an ordinary blocking open for reading would never
             // return. The row passes only if the path is recognised as a pipe without waiting on
             // it.
             mkfifo((m_dir + "pipe.gpx").c_str(), 0644);
             return Path("pipe.gpx");
         },
         TFT_UNKNOWN, 10,
         L"The file cannot be read.\n(The path is a pipe, not a file: reading it could wait for "
         L"ever.)",
         false},
        {"folder",
         [&] {
             mkdir((m_dir + "folder.gpx").c_str(), 0755);
             return Path("folder.gpx");
         },
         TFT_UNKNOWN, 10, L"The file cannot be read.\n(The path is a folder, not a file.)", false},
        {"device", [&] { return std::wstring(L"/dev/zero"); }, TFT_UNKNOWN, 10,
         L"The file cannot be read.\n(The path is a device, not a file: reading it could go on for "
         L"ever.)",
         false},
        {"unknown format", [&] { return File("junk.bin", "no track here\n"); }, TFT_UNKNOWN, 10,
         L"The file format cannot be recognized.\n(The file is in no known track format (GPX, NMEA "
         L"0183, \"$PMGNTRK\", FMC, raw fix log or CSV).)",
         true},
        {"no reader for the type", [&] { return File("two.dat", SMALL_GPX); }, TFT_RESERVED_2, 10,
         L"The file format cannot be recognized.", true},
        {"too large",
         [&] {
             // One byte over the limit tests the edge of the size check. The valid GPX start means
             // that size, not format, is the reason for the refusal.
             TestFiles::WriteSparse(m_dir + "big.gpx", SMALL_GPX,
                                    GpxTrackLoader::MAX_FILE_SIZE + 1);
             return Path("big.gpx");
         },
         TFT_UNKNOWN, 10,
         L"The file is too large to be opened.\n(The file is larger than " +
             std::to_wstring(GpxTrackLoader::MAX_FILE_SIZE) +
             L" bytes, the most this format's reader takes.)",
         false},
        {"empty", [&] { return File("empty.gpx", ""); }, TFT_UNKNOWN, 10,
         L"The file contains no tracks.\n(The file is empty.)", false},
        {"read error", [&] { return File("r.csv", "x"); }, TFT_CSV, 7,
         L"Unknown error.\n(disk gone)", false},
        {"unknown status", [&] { return File("u.csv", "x"); }, TFT_CSV, 13,
         L"Unknown error.\n(disk gone)", false},
        {"no tracks from the loader", [&] { return File("n.csv", "x"); }, TFT_CSV, 9,
         L"The file contains no tracks.\n(disk gone)", false},
    };
    const WithoutFileOverride asAnyUser;  // root reads any file otherwise
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        g_status = c.loaderStatus;
        // Stays null for all but the TFT_CSV rows, which need the scripted loader to produce
        // statuses that are hard to get from real files.
        std::unique_ptr<LoadManager> loads;
        if (c.type == TFT_CSV)
            loads = ScriptedLoads();
        TrackOpenQueueImpl queue(ui, std::move(loads));
        Watch(queue);
        const std::wstring path = c.make();
        queue.OpenFiles({path}, c.type);
        Drain(queue);
        // The script is empty here, so the dialog returns NOTHING. One dialog in total means that
        // this answer ends the file without asking again.
        ASSERT_EQ(ui.shown.size(), 1u);
        const OpenQueueUiI::ErrorDialog& dialog = ui.shown[0];
        EXPECT_EQ(dialog.content, path + L".\n\n" + c.message);
        EXPECT_EQ(dialog.isError, c.isError);
        EXPECT_EQ(dialog.title, c.isError ? L"Error" : L"Warning");
        // Trying again cannot change what a file holds: one file gets OK alone.
        const bool retry = c.message.rfind(L"The file does not exist.", 0) == 0 ||
                           c.message.rfind(L"The file cannot be read.", 0) == 0 ||
                           c.message.rfind(L"Unknown error.", 0) == 0;
        // The searches above start at position 0 and so match only a prefix; the bracketed reason
        // after it plays no part. "Unknown error.\n(disk gone)" offers Retry, while "The file
        // contains no tracks.\n(disk gone)" does not. Skip all is absent because no other file
        // waits.
        const std::vector<std::wstring> offered =
            retry ? std::vector<std::wstring>{L"&Skip", L"&Retry", L"Cancel"}
                  : std::vector<std::wstring>{L"OK"};
        EXPECT_EQ(Texts(dialog), offered);
    }
    EXPECT_TRUE(opened.empty());
}

// A file whose every point lies at 0°, 0° never opens: no Retry, and Skip all and Cancel only
// while more files wait.
TEST_F(TrackOpenQueueTest, AFileThatCanNeverOpenIsOfferedNoRetry)
{
    const std::string nowhere =
        "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\"><trk><trkseg>"
        "<trkpt lat=\"0\" lon=\"0\"><time>2020-01-01T10:00:00Z</time></trkpt>"
        "<trkpt lat=\"0\" lon=\"0\"><time>2020-01-01T10:00:10Z</time></trkpt>"
        "</trkseg></trk></gpx>\n";
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    // The bad file goes first so that a.gpx is still waiting when the dialog appears.
    queue.OpenFiles({File("zero.gpx", nowhere), File("a.gpx", SMALL_GPX)}, TFT_UNKNOWN);
    ui.answers = {OpenQueueUiI::SKIP};
    Drain(queue);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Texts(ui.shown[0]), (std::vector<std::wstring>{L"&Skip", L"Skip &all", L"Cancel"}));
    EXPECT_EQ(opened, std::vector<std::wstring>{Path("a.gpx")});

    ui.shown.clear();
    queue.OpenFile(Path("zero.gpx"));
    ui.answers = {OpenQueueUiI::SKIP};
    Drain(queue);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Texts(ui.shown[0]), std::vector<std::wstring>{L"OK"});
    // One entry for each attempt: a file refused once is not remembered and can be queued again.
    EXPECT_EQ(dropped, (std::vector<std::wstring>{Path("zero.gpx"), Path("zero.gpx")}));
}

TEST_F(TrackOpenQueueTest, RetryChecksTheFileAgain)
{
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    queue.OpenFile(Path("late.gpx"));
    ui.answers = {OpenQueueUiI::RETRY};
    // The file appears only while the dialog is open, after the queue has found it missing. Retry
    // must therefore look at the disk again; reusing the first result would bring a second dialog.
    ui.during = [this] { File("late.gpx", SMALL_GPX); };
    Drain(queue);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(opened, (std::vector<std::wstring>{Path("late.gpx")}));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(TrackOpenQueueTest, CancelAndSkipAllEndTheQueue)
{
    {
        TrackOpenQueueImpl queue(ui);
        Watch(queue);
        queue.OpenFiles({Path("x.gpx"), File("a.gpx", SMALL_GPX)}, TFT_UNKNOWN);
        // Cancel throws away the whole queue: the good a.gpx is not opened, and x.gpx is not
        // reported as dropped either.
        ui.answers = {OpenQueueUiI::CANCEL};
        Drain(queue);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(dropped.empty());
    }
    // Only the dialogs need clearing, since the block above has shown that opened and dropped are
    // still empty.
    ui.shown.clear();
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    queue.OpenFiles({Path("x.gpx"), Path("y.gpx"), File("b.gpx", SMALL_GPX)}, TFT_UNKNOWN);
    // Skip all silences later errors but does not stop the queue: y.gpx is dropped without a
    // dialog, and the good b.gpx still opens.
    ui.answers = {OpenQueueUiI::SKIP_ALL};
    Drain(queue);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dropped, (std::vector<std::wstring>{Path("x.gpx"), Path("y.gpx")}));
    EXPECT_EQ(opened, (std::vector<std::wstring>{Path("b.gpx")}));
}

TEST_F(TrackOpenQueueTest, AMinimisedWindowBlinksOnceAndShowsTheErrorAfterRestore)
{
    g_status = TrackLoaderI::LS_READ_ERROR;
    TrackOpenQueueImpl queue(ui, ScriptedLoads());
    Watch(queue);
    queue.OpenFiles({File("r.csv", "x")}, TFT_CSV);
    ui.minimised = true;
    // The load fails on its own thread, so the number of polls before the blink varies. The limit
    // of 200 rounds keeps a missing blink from looping for ever.
    for (int i = 0; i < 200 && ui.blinks == 0; ++i) {
        queue.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Further polls with the error still pending must not blink again.
    for (int i = 0; i < 5; ++i)
        queue.Poll();
    EXPECT_EQ(ui.blinks, 1);
    EXPECT_TRUE(ui.shown.empty());
    ui.minimised = false;
    Drain(queue);
    EXPECT_EQ(ui.shown.size(), 1u);
    // The dialog got no scripted answer, and NOTHING still counts the file as dropped.
    EXPECT_EQ(dropped.size(), 1u);
}

// The window's dialogs turn the message loop, which fires ticks and may poll directly.
TEST_F(TrackOpenQueueTest, NestedTicksAndPollsStartNoFile)
{
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    const std::wstring good = File("a.gpx", SMALL_GPX);
    // The good file lies between two missing ones, so a nested poll would have a next file to
    // start both from the first dialog and from the handler.
    queue.OpenFiles({Path("x.gpx"), good, Path("y.gpx")}, TFT_UNKNOWN);
    ui.answers = {OpenQueueUiI::SKIP, OpenQueueUiI::SKIP};
    int nestedOpens = 0;
    // Tries both ways in, the frame tick and a direct poll, and counts files opened before the
    // dialog has returned.
    ui.during = [&] {
        const size_t before = opened.size();
        for (int i = 0; i < 5; ++i) {
            FireFrameTick();
            queue.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        nestedOpens += static_cast<int>(opened.size() - before);
    };
    queue.OnOpenFinished().connect([&](const TrackOpenTask&, TrackFileType) {
        for (int i = 0; i < 5; ++i) {
            FireFrameTick();
            queue.Poll();
        }
        // When the good file opens, only the dialog for x.gpx has been shown. A nested poll that
        // moved on to y.gpx would have made it two.
        EXPECT_TRUE(ui.shown.size() == 1u) << "a nested poll went on to the next file";
    });
    Drain(queue);
    EXPECT_EQ(nestedOpens, 0);
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(opened, (std::vector<std::wstring>{good}));
}

TEST_F(TrackOpenQueueTest, AHandlerThatThrowsGetsEachFileOnce)
{
    TrackOpenQueueImpl queue(ui);
    Watch(queue);
    // Connected after the recorder in Watch, so each path is noted before the exception cuts the
    // delivery short.
    queue.OnOpenFinished().connect(
        [](const TrackOpenTask&, TrackFileType) { throw std::runtime_error("handler failed"); });
    const std::wstring a = File("a.gpx", SMALL_GPX), b = File("b.gpx", SMALL_GPX);
    queue.OpenFiles({a, b}, TFT_UNKNOWN);
    int thrown = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Drain does not fit here because the exception comes out of Poll and would end the test.
    while ((queue.GetQueueSize() > 0 || queue.GetState() != TrackOpenQueueImpl::IDLE) &&
           std::chrono::steady_clock::now() < end) {
        try {
            queue.Poll();
        } catch (const std::runtime_error&) {
            ++thrown;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One exception for each file. If a failed delivery left its file in the queue, the same file
    // would come round again and the count would pass 2.
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(opened, (std::vector<std::wstring>{a, b}));
}

TEST_F(TrackOpenQueueTest, DestroyingTheQueueCancelsTheLoadAndJoins)
{
    g_hold = true;
    auto queue = std::make_unique<TrackOpenQueueImpl>(ui, ScriptedLoads());
    queue->OpenFiles({File("slow.csv", "x")}, TFT_CSV);
    // One poll starts the load and returns although the loader is holding, which shows that the
    // load does not run on the polling thread.
    queue->Poll();
    EXPECT_EQ(queue->GetState(), TrackOpenQueueImpl::BUSY);
    queue.reset();
    // Read straight after the reset, with no waiting: the flag is sure to be set only if the
    // destructor both cancelled the load and joined its thread.
    EXPECT_TRUE(g_sawCancel);
}

TEST(OpenProgressWeights, WeighsTheFileLoadingByItsPercent)
{
    OpenProgressWeights weights;
    // With no files there is nothing left to do, so the answer is 100 rather than a division by
    // zero.
    EXPECT_EQ(weights.GetPercent(), 100);
    weights.Add(600);
    weights.Add(1500);
    weights.SetCurrentPercent(50);
    // Half of the first file out of the total: 300 / 2100, about 14.29 percent.
    EXPECT_NEAR(weights.GetPercent(), 600.0 * 50 / 2100, 1e-9);
    // The first file now counts in full. Half of the second adds 750, giving 1350 / 2100, or
    // 64.2857 percent.
    weights.Advance();
    weights.SetCurrentPercent(50);
    EXPECT_NEAR(weights.GetPercent(), 64.2857, 1e-4);
    weights.Advance();
    EXPECT_EQ(weights.GetPercent(), 100);
    // A path that does not exist still gets a weight above zero, so it takes a share of the
    // progress.
    EXPECT_EQ(TrackOpenQueueImpl::FileWeight(L"/no/such/file"), 500);
}
