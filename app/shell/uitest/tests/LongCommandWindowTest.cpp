// A long Track menu command in the main window, on the background work: Esc in the window
// drops it and the status bar says so; a close while it runs goes as during a filter: it waits
// for the command, then asks once about what is unsaved by then.
#include <QMainWindow>
#include <QTest>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/tests/TrackStates.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/shell/frame/ProgressStatusBar.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"

using namespace TreeOutline;

namespace {

// A file of 30 segments of 1,000 points, a second and a few metres apart.
int OpenLongFile(double lat)
{
    Folder folder;
    for (int s = 0; s < 30; ++s) {
        std::vector<double> seconds;
        for (int i = 0; i < 1000; ++i)
            seconds.push_back(s * 2000 + i);
        folder.segments.push_back(Walk(seconds, 11, lat));
    }
    const int file = Open({folder}).file;
    TrackTreeHolder::Instance().GetFileAttr(file)->modified = TrackFileAttr::UNCHANGED;
    return file;
}

class LongCommandWindowTest : public ShellTest
{
protected:
    static BackgroundWork& Work() { return BackgroundWork::Instance(); }
    static std::vector<std::uint64_t> Document()
    {
        std::vector<int> files;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
        std::vector<std::uint64_t> words;
        for (int file : files) {
            const auto state = TrackStates::OfNode(TrackTreeHolder::Instance(), file);
            words.insert(words.end(), state.begin(), state.end());
        }
        return words;
    }
    // Selects the files and routes the command as its menu entry would; it runs on the worker.
    static void Route(MainFrame& frame, const std::vector<int>& files, unsigned command)
    {
        TracksStateHolderImpl::Instance().SetActiveTracks(files, files.front());
        frame.GetCommandBars()->Execute(command);
        ASSERT_TRUE(Work().IsBusy());
    }
    static bool Ticked()
    {
        FireFrameTick();
        return !Work().IsBusy();
    }
};

}  // namespace

TEST_F(LongCommandWindowTest, EscInTheWindowDropsTheCommandAndTheStatusBarSaysSo)
{
    const std::vector<int> ids = {OpenLongFile(48), OpenLongFile(48.001)};
    std::unique_ptr<MainFrame> frame = Start();
    const std::vector<std::uint64_t> before = Document();
    for (unsigned command : {TrackMenuUI::CMD_MERGE, TrackMenuUI::CMD_REVERSE}) {
        Route(*frame, ids, command);
        QTest::keyClick(frame->GetWnd(), Qt::Key_Escape);
        EXPECT_TRUE(Work().IsCancelled());
        ASSERT_TRUE(UiTest::WaitFor(Ticked));
        FireFrameTick();
        EXPECT_EQ(frame->GetStatusBar()->GetText(), command == TrackMenuUI::CMD_MERGE
                                                        ? "Merge cancelled: nothing changed."
                                                        : "Reverse cancelled: nothing changed.");
        EXPECT_EQ(Document(), before) << command;
    }
}

// The close waits for the merge, then asks once, about the file the merge made; No closes.
TEST_F(LongCommandWindowTest, ACloseDuringTheCommandWaitsForItThenAsks)
{
    const std::vector<int> ids = {OpenLongFile(48), OpenLongFile(48.001)};
    std::unique_ptr<MainFrame> frame = Start();
    const std::vector<std::uint64_t> before = Document();
    Route(*frame, ids, TrackMenuUI::CMD_MERGE);
    ui.unsavedAnswer = AppMessageBox::IdNo;
    EXPECT_FALSE(frame->GetWnd()->close());
    EXPECT_EQ(ui.unsavedAsked, 0) << "asked once the merge is done";
    EXPECT_TRUE(UiTest::WaitFor([&] {
        FireFrameTick();
        return !frame->GetWnd()->isVisible();
    }));
    EXPECT_EQ(ui.unsavedAsked, 1);
    EXPECT_EQ(ui.unsavedNames.size(), 1u) << "the merged file alone";
    EXPECT_NE(Document(), before);
}

// Cancel at the question that follows the reverse keeps the window, the reverse done.
TEST_F(LongCommandWindowTest, CancelAtTheQuestionAfterTheCommandKeepsTheWindow)
{
    const std::vector<int> ids = {OpenLongFile(48), OpenLongFile(48.001)};
    TrackTreeHolder::Instance().GetFileAttr(ids.front())->modified = TrackFileAttr::CHANGED;
    std::unique_ptr<MainFrame> frame = Start();
    const std::vector<std::uint64_t> before = Document();
    Route(*frame, ids, TrackMenuUI::CMD_REVERSE);
    ui.unsavedAnswer = AppMessageBox::IdCancel;
    EXPECT_FALSE(frame->GetWnd()->close());
    EXPECT_EQ(ui.unsavedAsked, 0);
    ASSERT_TRUE(UiTest::WaitFor([&] {
        FireFrameTick();
        return ui.unsavedAsked == 1;
    }));
    FireFrameTick();
    EXPECT_TRUE(frame->GetWnd()->isVisible());
    EXPECT_FALSE(Work().IsBusy());
    EXPECT_NE(Document(), before);
    ui.unsavedAnswer = AppMessageBox::IdNo;
    EXPECT_TRUE(frame->GetWnd()->close());
}
