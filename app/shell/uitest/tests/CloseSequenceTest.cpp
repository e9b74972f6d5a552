// Closing the main window while work runs: a save being written, a filter searching. The window
// gets its close events as from the window manager; the question about unsaved files comes once
// per close and names every file changed by then.
#include "app/shell/frame/CloseSequence.h"

#include <QMainWindow>

#include "app/document/bus/BackgroundWork.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "core/AppExit.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// A ride whose first segment has a point 2 km off its way, which the spike filter marks.
boost::shared_ptr<DocumentFixtures::SourceFile> SpikyFile()
{
    auto source = DocumentFixtures::BuildFile({20, 1, 4, 3});
    source->data->Get(source->segments[0])->points[10].position.y += 2000 / 111111.1;
    return source;
}

}  // namespace

class CloseSequenceTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned) {
            boxes.push_back(text);
            return AppMessageBox::IdOk;
        });
    }
    void TearDown() override
    {
        AppMessageBox::SetHook(nullptr);
        ShellTest::TearDown();
    }

    int Enter(DocumentFixtures::SourceFile& source, const std::string& name)
    {
        const std::string path = TestPaths::MakeTempDir() + "/" + name;
        return files->AddFileToTree(source.Reader(), *source.data, String::Utf8ToWide(path),
                                    TFT_GPX);
    }
    void Select(int id) { TracksStateHolderImpl::Instance().SetActiveTracks({id}, id); }
    TrackFileAttr& Attr(int id) { return *TrackTreeHolder::Instance().GetFileAttr(id); }
    bool ClosesByItself(MainFrame& frame)
    {
        return UiTest::WaitFor([&] {
            FireFrameTick();
            return !frame.GetWnd()->isVisible();
        });
    }

    std::vector<std::wstring> boxes;
};

// Ctrl+S on a file, an edit while it is written, a close: the question waits for the save and
// comes once; No closes the window.
TEST_F(CloseSequenceTest, ACloseThatWaitedForASaveAsksOnce)
{
    const int id = Enter(*SpikyFile(), "ride.gpx");
    ASSERT_GT(id, 0);
    Attr(id).modified = TrackFileAttr::CHANGED;
    std::unique_ptr<MainFrame> frame = Start();
    Select(id);
    frame->GetCommandBars()->Execute(TracksFileUI::CMD_SAVE);
    ASSERT_TRUE(files->GetSaveQueue().IsBusy());
    frame->GetRouter().OnCommand(FilterUI::CMD_SPIKES);
    BackgroundWork::Instance().Wait();  // the edit, finished without a frame tick
    ASSERT_TRUE(files->GetSaveQueue().IsBusy());
    ASSERT_EQ(Attr(id).modified, TrackFileAttr::CHANGED);

    ui.unsavedAnswer = AppMessageBox::IdNo;
    EXPECT_FALSE(frame->GetWnd()->close());
    EXPECT_EQ(ui.unsavedAsked, 0) << "asked once the save is written";
    EXPECT_TRUE(ClosesByItself(*frame));
    EXPECT_EQ(ui.unsavedAsked, 1);
    EXPECT_EQ(Attr(id).modified, TrackFileAttr::CHANGED) << "the edit came after the copy";
    EXPECT_EQ(AppExit::GetStage(), AppExit::Closing);
}

// Two files, one changed; a filter runs on the other when the window is told to close. The close
// waits for the filter, then asks once about both; Yes saves both and closes.
TEST_F(CloseSequenceTest, ACloseDuringAFilterAsksAboutWhatTheFilterChanged)
{
    const int changed = Enter(*DocumentFixtures::BuildFile(), "changed.gpx");
    const int filtered = Enter(*SpikyFile(), "filtered.gpx");
    ASSERT_GT(filtered, 0);
    Attr(changed).modified = TrackFileAttr::CHANGED;
    std::unique_ptr<MainFrame> frame = Start();
    Select(filtered);
    frame->GetRouter().OnCommand(FilterUI::CMD_SPIKES);
    ASSERT_TRUE(BackgroundWork::Instance().IsBusy());

    ui.unsavedAnswer = AppMessageBox::IdYes;
    EXPECT_FALSE(frame->GetWnd()->close());
    EXPECT_EQ(ui.unsavedAsked, 0) << "asked once the filter is done";
    EXPECT_FALSE(frame->GetWnd()->close()) << "a second close waits with the first";
    EXPECT_TRUE(ClosesByItself(*frame));
    EXPECT_EQ(ui.unsavedAsked, 1);
    EXPECT_EQ(ui.unsavedNames, (std::vector<std::wstring>{L"changed.gpx", L"filtered.gpx"}));
    EXPECT_EQ(Attr(changed).modified, TrackFileAttr::UNCHANGED);
    EXPECT_EQ(Attr(filtered).modified, TrackFileAttr::UNCHANGED);
    EXPECT_GT(TestFiles::Read(String::WideToUtf8(Attr(filtered).path)).size(), 0u);
}

// Told to end, the window asks nothing: the filter is cancelled with nothing changed, the save
// under way is written whole, and what was not saved stays so.
TEST_F(CloseSequenceTest, ACloseUnaskedCancelsTheFilterAndWaitsForTheSave)
{
    const int saved = Enter(*DocumentFixtures::BuildFile(), "saved.gpx");
    const int filtered = Enter(*SpikyFile(), "filtered.gpx");
    Attr(saved).modified = TrackFileAttr::CHANGED;
    std::unique_ptr<MainFrame> frame = Start();
    Select(saved);
    frame->GetCommandBars()->Execute(TracksFileUI::CMD_SAVE);
    Select(filtered);
    frame->GetRouter().OnCommand(FilterUI::CMD_SPIKES);
    ASSERT_TRUE(BackgroundWork::Instance().IsBusy());
    ASSERT_TRUE(files->GetSaveQueue().IsBusy());

    frame->GetCloseSequence().CloseUnasked();
    EXPECT_TRUE(ClosesByItself(*frame));
    EXPECT_EQ(ui.unsavedAsked, 0);
    EXPECT_EQ(Attr(saved).modified, TrackFileAttr::UNCHANGED);
    EXPECT_GT(TestFiles::Read(String::WideToUtf8(Attr(saved).path)).size(), 0u);
    EXPECT_EQ(Attr(filtered).modified, TrackFileAttr::UNCHANGED) << "the filter was cancelled";
    EXPECT_TRUE(boxes.empty());
}
