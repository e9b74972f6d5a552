// The application's exit stages never go back, so each scenario runs in a child process of its
// own; it ends the child with 0 when all held.
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "FakeTrackIO.h"
#include "TestTrackSet.h"
#include "core/AppExit.h"
#include "gpsdata/TrackConvWrapper.h"

namespace {

// _exit runs neither the destructors of the scenario's locals nor exit handlers, and does not
// flush stdio, hence the flush before it. A scenario that wants its worker joined has to call Stop
// itself.
void ExitWith(bool ok)
{
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
}

// Joins the worker thread while keeping the finished tasks to look at.
class StoppableLoader : public TrackLoader
{
public:
    using TrackConvQueue::Stop;
};

// Makes Stop callable from a scenario, as for the loader.
class StoppableSaver : public TrackSaver
{
public:
    using TrackConvQueue::Stop;
};

void ClosingStopsARunningLoadAndRefusesNewOnes()
{
    AppExit::OnStart();
    Latch started;
    // This reader never ends by itself: it goes on until Report returns false, which here only the
    // shutdown brings about.
    FakeReader slow(
        [&started](FakeReader& reader, const std::wstring& path, std::vector<Pim::Track>&) {
            started.CountDown();
            while (reader.Report(path, 50))
                std::this_thread::yield();
            return TrackConvTask::CANCELLED;
        });
    bool finishedSignal = false;
    StoppableLoader loader;
    loader.RegisterReader(&slow);
    loader.GetFinishedEvent().connect([&finishedSignal](int) { finishedSignal = true; });
    const int running = loader.Open(L"slow.fake", FakeReader::Format());
    const int queued = loader.Open(L"queued.fake", FakeReader::Format());
    // Waits until the first load is really running. Without this, closing might find both loads
    // still queued, and stopping a running one would go untested.
    const bool waited = started.Wait();
    AppExit::OnClose();
    const int refused = loader.Open(L"late.fake", FakeReader::Format());
    AppExit::OnExit();
    // After the join no worker touches the tasks or finishedSignal, so both can be read without a
    // lock.
    loader.Stop();
    TrackConvTask task;
    const bool stopped = loader.GetStatus(running, task) && task.status == TrackConvTask::CANCELLED;
    const bool cancelled =
        loader.GetStatus(queued, task) && task.status == TrackConvTask::CANCELLED;
    // Loads cut off by the shutdown end as cancelled but do not fire the finished event, so nobody
    // is called back while the application closes.
    ExitWith(waited && stopped && cancelled && refused == -1 && !finishedSignal);
}

void NothingOpensOnceClosingStartedEvenWithoutAnEarlierOpen()
{
    AppExit::OnStart();
    AppExit::OnClose();
    // Both queues are built after closing began, so they have to find out about it even though it
    // happened before they existed.
    TrackLoader loader;
    TrackSaver saver;
    ExitWith(loader.Open(L"a.gpx", TrackFormats::GpxXml()) == -1 &&
             saver.Save(L"a.gpx", TrackFormats::GpxXml(), Pim::Track()) == -1);
}

void ClosingLetsTheRunningSaveEndAndCancelsTheQueuedOnes()
{
    AppExit::OnStart();
    Latch entered;
    Latch go;
    // Written by the worker and read only after Stop has joined it.
    bool goOnWhileClosing = false;
    FakeWriter slow([&](FakeWriter& writer, const std::wstring& path, const Pim::Track&) {
        entered.CountDown();
        go.Wait();
        // Unlike a load, a running save is told to go on while the application closes, so its file
        // gets completed.
        goOnWhileClosing = writer.Report(path, 50);
        return TrackConvTask::DONE;
    });
    StoppableSaver saver;
    saver.RegisterWriter(&slow);
    const int running = saver.Save(L"a.out", FakeWriter::Format(), Pim::Track());
    const int queued = saver.Save(L"b.out", FakeWriter::Format(), Pim::Track());
    // The first save has to be inside the writer before closing starts, or it would be cancelled
    // as a queued one.
    const bool waited = entered.Wait();
    // Returns at once although the save is under way: the announcer never waits for it.
    AppExit::OnClose();
    // Read while the writer is still held at the latch, so the save cannot have ended yet.
    const bool busyWhileClosing = saver.IsSaveInProgress();
    // Has to come before Stop: the join waits for the writer, and the writer waits for this latch.
    go.CountDown();
    saver.Stop();  // the destructor's join waits for the running save in the same way
    TrackConvTask task;
    const bool ended = saver.GetStatus(running, task) && task.status == TrackConvTask::DONE;
    const bool cancelled = saver.GetStatus(queued, task) && task.status == TrackConvTask::CANCELLED;
    AppExit::OnClose();  // a second closing stage returns too
    ExitWith(waited && busyWhileClosing && goOnWhileClosing && ended && cancelled &&
             !saver.IsSaveInProgress() &&
             saver.Save(L"c.out", FakeWriter::Format(), Pim::Track()) == -1);
}

void ClosingWithAnIdleSaverWaitsForItsThread()
{
    AppExit::OnStart();
    FakeWriter quick;
    FinishedLog finished(1);
    StoppableSaver saver;
    saver.RegisterWriter(&quick);
    saver.GetFinishedEvent().connect([&finished](int id) { finished(id); });
    // One completed save makes sure that the saver has worked before and is idle when closing
    // starts.
    saver.Save(L"a.out", FakeWriter::Format(), Pim::Track());
    const bool saved = finished.Wait();
    AppExit::OnClose();
    // The second call must return as well; if either blocked, the child would never reach its
    // exit.
    AppExit::OnClose();
    const bool idle = !saver.IsSaveInProgress();
    saver.Stop();  // the thread has ended: joining it returns at once
    ExitWith(saved && idle);
}

void TheTrackSetAndItsGroupsRefuseWorkOnceClosing()
{
    AppExit::OnStart();
    // Here the set and its groups exist before closing starts, unlike the loader and saver built
    // after it above.
    TestTrackSet set(nullptr, nullptr);
    TrackLoadWrapper loads(set);
    TrackSaveWrapper saves(set);
    AppExit::OnClose();
    const Pim::Track track;
    // Besides returning false, a refused group has to stay empty. If it kept the id -1 as a task,
    // it would wait for an end that never comes.
    ExitWith(set.SaveTrack(track, L"a.gpx", TrackFormats::GpxXml()) == -1 &&
             set.AddTrackFromFile(L"a.gpx", TrackFormats::GpxXml()) == -1 &&
             !loads.Open(L"a.gpx", TrackFormats::GpxXml()) && loads.IsEmpty() &&
             !saves.Save(track, L"a.gpx", TrackFormats::GpxXml()) && saves.IsEmpty() &&
             !set.HasIncompletedActions());
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others. It also restores its
// flags after each test, which is why the style is set in SetUp and not once.
class TrackExitDeathTest : public testing::Test
{
protected:
    // The child runs the test again on its own, without the threads of the tests before.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TrackExitDeathTest, ClosingStopsARunningLoadAndRefusesNewOnes)
{
    // The exit code carries the whole verdict. A scenario that returned instead of ending in
    // ExitWith would fail here too, since EXPECT_EXIT demands that the child exits.
    EXPECT_EXIT(ClosingStopsARunningLoadAndRefusesNewOnes(), testing::ExitedWithCode(0), "");
}

TEST_F(TrackExitDeathTest, NothingOpensOnceClosingStartedEvenWithoutAnEarlierOpen)
{
    EXPECT_EXIT(NothingOpensOnceClosingStartedEvenWithoutAnEarlierOpen(),
                testing::ExitedWithCode(0), "");
}

TEST_F(TrackExitDeathTest, ClosingLetsTheRunningSaveEndAndCancelsTheQueuedOnes)
{
    EXPECT_EXIT(ClosingLetsTheRunningSaveEndAndCancelsTheQueuedOnes(), testing::ExitedWithCode(0),
                "");
}

TEST_F(TrackExitDeathTest, ClosingWithAnIdleSaverWaitsForItsThread)
{
    EXPECT_EXIT(ClosingWithAnIdleSaverWaitsForItsThread(), testing::ExitedWithCode(0), "");
}

TEST_F(TrackExitDeathTest, TheTrackSetAndItsGroupsRefuseWorkOnceClosing)
{
    // The stages are advanced in the child only, so this process stays at its own stage for the
    // tests that follow.
    EXPECT_EXIT(TheTrackSetAndItsGroupsRefuseWorkOnceClosing(), testing::ExitedWithCode(0), "");
}

}  // namespace
