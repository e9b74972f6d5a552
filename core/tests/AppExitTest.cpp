#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/AppExit.h"

// Stages never go back, so each scenario runs in a child process of its own and leaves this
// process at stage 0 for the other tests. A scenario ends the child with 0 when all held.
namespace {

void ExitWith(bool ok)
{
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
}

void StagesAndSignalOrder()
{
    AppExit::OnStart();
    const bool startsRunning = AppExit::GetStage() == AppExit::Running;
    std::vector<std::pair<char, int>> calls;
    AppExit::GetSignal().connect([&](int stage) { calls.push_back({'a', stage}); });
    AppExit::GetSignal().connect([&](int stage) { calls.push_back({'b', stage}); });
    AppExit::OnClose();
    const bool closing = AppExit::GetStage() == AppExit::Closing;
    AppExit::OnClose();
    AppExit::OnExit();
    const std::vector<std::pair<char, int>> expected = {{'a', 1}, {'b', 1}, {'a', 1},
                                                        {'b', 1}, {'a', 2}, {'b', 2}};
    ExitWith(startsRunning && closing && AppExit::GetStage() == AppExit::Exiting &&
             calls == expected);
}

void SlotJoinsAThreadThatReadsTheStage()
{
    std::atomic<bool> stop{false};
    std::atomic<int> seenByWorker{-1};
    std::thread worker([&] {
        while (!stop)
            std::this_thread::yield();
        seenByWorker = AppExit::GetStage();
    });
    int seenBySlot = -1;
    AppExit::GetSignal().connect([&](int) {
        seenBySlot = AppExit::GetStage();
        stop = true;
        worker.join();  // the worker reads the stage meanwhile: that must not wait
    });
    AppExit::OnClose();
    ExitWith(seenBySlot == AppExit::Closing && seenByWorker == AppExit::Closing);
}

}  // namespace

TEST(AppExitDeathTest, StagesAndSignalOrder)
{
    EXPECT_EXIT(StagesAndSignalOrder(), testing::ExitedWithCode(0), "");
}

TEST(AppExitDeathTest, SlotsMayJoinThreadsThatReadTheStage)
{
    EXPECT_EXIT(SlotJoinsAThreadThatReadsTheStage(), testing::ExitedWithCode(0), "");
}

TEST(AppExit, StartsAtRunning)
{
    AppExit::OnStart();
    EXPECT_EQ(AppExit::GetStage(), AppExit::Running);
}
