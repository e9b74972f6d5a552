/*
 * Tests message boxes that any thread may ask for but that appear on the GUI thread. A call on the
 * GUI thread shows its box at once. A call from a worker is queued, counted by PendingCount(), and
 * blocks until the GUI thread runs events and answers it, or until it is released with 0. The
 * tests therefore control when events run: UiTest::WaitFor lets them through, BusyWaitFor holds
 * them back. Closing and quitting the application are tested in processes of their own.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "commonui/SafeMessageBox.h"
#include "commonui/Translator.h"
#include "core/AppExit.h"
#include "testsupport/UiTest.h"

namespace {

// A main window and scripted answers: the hook answers each text with a number it holds,
// and counts the boxes "shown".
class SafeMessageBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MfcHelper::SetMainWindow(&m_mainWindow);
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            ++m_shown;
            m_sawPendingOnGui = SafeMessageBox::PendingCount();
            // Style plus text length makes the answer depend on the request, so a mixed-up reply
            // is noticed.
            return static_cast<int>(style) + static_cast<int>(text.size());
        });
    }
    void TearDown() override
    {
        AppMessageBox::SetHook(AppMessageBox::Hook());
        // The window is a member of the fixture and is about to be destroyed.
        MfcHelper::SetMainWindow(nullptr);
    }

    // Spins without running events until the condition holds: the GUI thread is "busy".
    static bool BusyWaitFor(const std::function<bool()>& condition)
    {
        // A request that never arrives fails the test after ten seconds instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    QWidget m_mainWindow;
    std::atomic<int> m_shown{0};
    int m_sawPendingOnGui = -1;
};

}  // namespace

TEST_F(SafeMessageBoxTest, TheGuiThreadShowsAtOnceWithoutQueueing)
{
    // Style 4 plus three characters gives 7.
    EXPECT_EQ(SafeMessageBox().Show(L"abc", 4), 7);
    EXPECT_EQ(m_shown, 1);
    EXPECT_EQ(m_sawPendingOnGui, 0) << "nothing was queued";
    // 0x24 plus two characters gives 0x26. The last argument makes no difference on this thread.
    EXPECT_EQ(Translator::MessageBoxW(L"ab", 0x24, false), 0x26);
    EXPECT_EQ(Translator::MessageBoxW(L"ab", 0x24, true), 0x26);
}

TEST_F(SafeMessageBoxTest, EightWorkersGetTheirOwnAnswers)
{
    std::vector<int> results(8, -1);
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on while the thread runs. Each
        // worker writes only its own element of results, so no lock is needed.
        workers.emplace_back([&, i] {
            results[i] = SafeMessageBox().Show(std::wstring(i + 1, L'x'), 100);
            ++finished;
        });
    }
    // Must come before the joins: the workers wait for boxes that this thread shows, and join()
    // runs no events.
    EXPECT_TRUE(UiTest::WaitFor([&] { return finished == 8; }));
    for (std::thread& worker : workers)
        worker.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[i], 100 + i + 1) << i;
    EXPECT_EQ(m_shown, 8);
    EXPECT_EQ(SafeMessageBox::PendingCount(), 0);
}

TEST_F(SafeMessageBoxTest, AWorkerWaitsWhileTheGuiThreadIsBusy)
{
    std::atomic<int> result{-1};
    std::thread worker([&] { result = Translator::MessageBoxW(L"busy", 1, false); });
    // Waits until the request is queued without giving it a chance to be shown.
    ASSERT_TRUE(BusyWaitFor([] { return SafeMessageBox::PendingCount() == 1; }));
    EXPECT_EQ(result, -1) << "no answer while the GUI thread runs no events";
    EXPECT_TRUE(UiTest::WaitFor([&] { return result != -1; }));
    worker.join();
    EXPECT_EQ(result, 5) << "off the GUI thread the box goes through SafeMessageBox";
    EXPECT_EQ(m_shown, 1);
}

TEST_F(SafeMessageBoxTest, ReleasePendingAnswersZeroAndTheBoxNeverShows)
{
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SafeMessageBox().Show(L"late", 4); });
    ASSERT_TRUE(BusyWaitFor([] { return SafeMessageBox::PendingCount() == 1; }));
    SafeMessageBox::ReleasePending();
    worker.join();  // would never end if the worker still waited for the GUI thread
    EXPECT_EQ(result, 0);
    // Delivers whatever the released request may have left in the event queue, so that a late box
    // would be counted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_shown, 0) << "the released box is dropped";

    std::atomic<int> again{-1};
    std::thread next([&] { again = SafeMessageBox().Show(L"next", 4); });
    EXPECT_TRUE(UiTest::WaitFor([&] { return again != -1; }));
    next.join();
    // Style 4 plus four characters; releasing affects only the requests waiting at that moment.
    EXPECT_EQ(again, 8) << "later requests are shown again";
}

TEST_F(SafeMessageBoxTest, ARefusalAnswersWorkersAtOnce)
{
    std::atomic<int> result{-1};
    {
        // While this object lives, requests are answered with 0 at once. The join therefore
        // succeeds although this thread runs no events.
        SafeMessageBox::Refusal refusal;
        std::thread worker([&] { result = SafeMessageBox().Show(L"refused", 4); });
        worker.join();
    }
    EXPECT_EQ(result, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_shown, 0);
}

TEST_F(SafeMessageBoxTest, NoMainWindowGivesZero)
{
    MfcHelper::SetMainWindow(nullptr);
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SafeMessageBox().Show(L"nobody", 4); });
    // Can be joined directly, as without a main window the answer does not depend on the GUI
    // thread.
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(SafeMessageBox().Show(L"nobody", 4), 0) << "on the GUI thread too";
    EXPECT_EQ(m_shown, 0);
}

TEST_F(SafeMessageBoxTest, AMainWindowThatIsGoneGivesZero)
{
    auto* window = new QWidget;
    MfcHelper::SetMainWindow(window);
    delete window;
    // Deleting the window clears the stored pointer, so the request below meets no window rather
    // than a dead one.
    EXPECT_EQ(MfcHelper::GetMainWindow(), nullptr);
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SafeMessageBox().Show(L"gone", 4); });
    worker.join();
    EXPECT_EQ(result, 0);
}

namespace {

// Stages never go back: these run in a fresh copy of the test program each.
void ExitWith(bool ok)
{
    // _exit skips destructors and the flushing of streams, so buffered output is written by hand
    // first.
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
}

void ClosingReleasesWaitingWorkersAndLaterOnes()
{
    QWidget mainWindow;
    MfcHelper::SetMainWindow(&mainWindow);
    int shown = 0;
    // The comma expression counts the box and answers 1, so a box that was shown cannot be
    // mistaken for a released one.
    AppMessageBox::SetHook([&](const std::wstring&, unsigned) { return ++shown, 1; });
    std::atomic<int> result{-1};
    std::thread worker([&] { result = SafeMessageBox().Show(L"closing", 4); });
    // No events run here, so the request is still waiting when OnClose is called.
    while (SafeMessageBox::PendingCount() == 0)
        std::this_thread::yield();
    AppExit::OnClose();
    worker.join();
    std::atomic<int> later{-1};
    // Asked after closing, this request must not wait at all: the join follows without any events.
    std::thread next([&] { later = SafeMessageBox().Show(L"after", 4); });
    next.join();
    QCoreApplication::processEvents();
    ExitWith(result == 0 && later == 0 && shown == 0);
}

void QuittingReleasesWaitingWorkers()
{
    QWidget mainWindow;
    MfcHelper::SetMainWindow(&mainWindow);
    std::atomic<int> result{-1};
    // Declared outside the timer's lambda, so that the thread can be joined after exec() returns.
    std::thread worker;
    // A zero timer fires once exec() is running, which puts the request inside a live event loop.
    QTimer::singleShot(0, [&] {
        // The worker asks while the event loop ends: nothing will ever show its box.
        worker = std::thread([&] { result = SafeMessageBox().Show(L"quitting", 4); });
        // Holds the loop in this callback until the request is queued, so quit() is called with
        // the worker still waiting.
        while (SafeMessageBox::PendingCount() == 0)
            std::this_thread::yield();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    worker.join();
    ExitWith(result == 0);
}

}  // namespace

TEST(SafeMessageBoxDeathTest, ClosingReleasesWaitingWorkersAndLaterOnes)
{
    // Runs the function in a child process and checks its exit code, which ExitWith sets to 0 on
    // success. Google Test runs suites whose names end in DeathTest before the others.
    EXPECT_EXIT(ClosingReleasesWaitingWorkersAndLaterOnes(), testing::ExitedWithCode(0), "");
}

TEST(SafeMessageBoxDeathTest, QuittingReleasesWaitingWorkers)
{
    EXPECT_EXIT(QuittingReleasesWaitingWorkers(), testing::ExitedWithCode(0), "");
}
