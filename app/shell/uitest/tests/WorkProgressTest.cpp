// Background work in the main window: its progress in the status bar once it runs for a while,
// and the input held back from the window until it ends, Esc cancelling it.
#include <atomic>

#include <boost/make_shared.hpp>

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/bus/StatusNote.h"
#include "app/document/files/TrackOpenQueueImpl.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/shell/frame/ProgressStatusBar.h"
#include "app/shell/frame/WorkInputGuard.h"
#include "testsupport/ManualClock.h"
#include "testsupport/UiTest.h"

namespace {

class WorkProgressTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        release = true;
        work.Wait();
    }

    // Work that runs until released or cancelled, at 30 percent.
    void StartWork()
    {
        BackgroundWork::Job job;
        job.text = L"Local inconsistency filter... (Esc cancels)";
        job.cancelNote = L"Local inconsistency filter cancelled: nothing changed.";
        job.compute = [this](BackgroundWork::Progress& progress) {
            progress.Set(30);
            while (!release && !progress.IsCancelled())
                std::this_thread::yield();
        };
        job.finish = [this] { ++finished; };
        ASSERT_NE(work.Start(job), 0u);
    }

    // Ticks until the work has ended, then until the bar has finished and cleared; false when
    // the work never ended.
    bool TickPastTheWork()
    {
        const bool ended = UiTest::WaitFor([&] {
            FireFrameTick();
            return !work.IsBusy();
        });
        for (int i = 0; ended && i < 3; ++i) {
            clock->Advance(0.7);
            FireFrameTick();
        }
        return ended;
    }

    boost::shared_ptr<ManualClock> clock = boost::make_shared<ManualClock>(10);
    BackgroundWork work{clock};
    std::atomic<bool> release{false};
    int finished = 0;
};

}  // namespace

TEST_F(WorkProgressTest, TheStatusBarShowsWorkThatRunsOverHalfASecond)
{
    ScriptedFileUi ui;
    TrackOpenQueueImpl queue(ui);
    ProgressStatusBar bar(queue, clock, nullptr, &work);
    StartWork();
    ASSERT_TRUE(UiTest::WaitFor([&] { return work.GetPercent() == 30; }));
    clock->Advance(0.4);
    FireFrameTick();
    EXPECT_EQ(bar.GetText(), "");
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_FALSE(bar.IsIdle());
    clock->Advance(0.2);
    FireFrameTick();
    EXPECT_EQ(bar.GetText(), "Local inconsistency filter... (Esc cancels)");
    EXPECT_EQ(bar.GetPosition(), 300);
    release = true;
    ASSERT_TRUE(UiTest::WaitFor([&] {
        FireFrameTick();
        return !work.IsBusy();
    }));
    EXPECT_EQ(finished, 1);
    // The bar finishes as after an open, then clears.
    clock->Advance(0.7);
    FireFrameTick();
    clock->Advance(0.7);
    FireFrameTick();
    EXPECT_TRUE(bar.IsIdle());
    EXPECT_EQ(bar.GetText(), "");
}

TEST_F(WorkProgressTest, InputWaitsForTheWorkAndEscCancelsIt)
{
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    WorkInputGuard guard(work);
    StartWork();
    QTest::keyClicks(&edit, "abc");
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(edit.text(), "");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_TRUE(work.IsCancelled());
    work.Wait();
    EXPECT_EQ(finished, 0);
    QTest::keyClicks(&edit, "abc");
    EXPECT_EQ(edit.text(), "abc");
}

// Esc leaves a word in the status bar, not a blank, once the bar has cleared; a later note
// takes its place, and work hides the note while it runs.
TEST_F(WorkProgressTest, TheStatusBarSaysTheWorkWasCancelled)
{
    ScriptedFileUi ui;
    TrackOpenQueueImpl queue(ui);
    ProgressStatusBar bar(queue, clock, nullptr, &work);
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    WorkInputGuard guard(work);
    StartWork();
    clock->Advance(0.6);
    FireFrameTick();
    EXPECT_EQ(bar.GetText(), "Local inconsistency filter... (Esc cancels)");
    QTest::keyClick(&edit, Qt::Key_Escape);
    ASSERT_TRUE(TickPastTheWork());
    EXPECT_TRUE(bar.IsIdle());
    EXPECT_EQ(bar.GetText(), "Local inconsistency filter cancelled: nothing changed.");
    StatusNote::Show(L"Nothing to join here.");
    FireFrameTick();
    EXPECT_EQ(bar.GetText(), "Nothing to join here.");

    // The next work, however short, clears the note: it spoke of an earlier command.
    release = true;
    StartWork();
    ASSERT_TRUE(TickPastTheWork());
    EXPECT_EQ(bar.GetText(), "");
}
