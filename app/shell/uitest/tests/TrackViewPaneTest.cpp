// The map pane in the main window: what it is, when it repaints, and where it opens again.
#include "app/shell/frame/TrackView.h"

#include <cwchar>

#include <QApplication>
#include <QMainWindow>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/shared/FileDropTarget.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "testsupport/UiTest.h"

namespace {

class TrackViewPaneTest : public ShellTest
{
protected:
    // Hides the base Start and adds a wait until the window is exposed. An unexposed window gets
    // no paint, and the frame counts in these tests depend on paints.
    std::unique_ptr<MainFrame> Start()
    {
        std::unique_ptr<MainFrame> frame = ShellTest::Start();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame->GetWnd()));
        return frame;
    }

    // Runs the frame's map hook as the tick does, with the paint it asks for, until the map
    // rests; the frames painted meanwhile.
    static int FramesUntilRest(MainFrame& frame)
    {
        TrackViewData& data = frame.GetTrackView()->GetData();
        const int before = data.GetFrameCount();
        // The tick limit is tested before the hook runs, so a map that keeps asking for paint ends
        // the loop after 20 calls. The counter is read again after the hook has returned true, so
        // the wait is for a paint the event loop delivers later, for up to 2 seconds.
        for (int tick = 0; tick < 20 && frame.RepaintMapIfDirty(); ++tick) {
            const int asked = data.GetFrameCount();
            UiTest::WaitFor([&] { return data.GetFrameCount() > asked; }, 2000);
        }
        return data.GetFrameCount() - before;
    }
};

}  // namespace

TEST_F(TrackViewPaneTest, TheMapPaneIsASunkenTrackViewThatTakesDroppedFiles)
{
    std::unique_ptr<MainFrame> frame = Start();
    auto* view = qobject_cast<TrackView*>(frame->GetWnd()->centralWidget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, frame->GetTrackView());
    EXPECT_EQ(view->objectName(), "pane-1");
    EXPECT_EQ(view->windowTitle(), "Track View");
    EXPECT_EQ(view->frameShadow(), QFrame::Sunken);
    EXPECT_NE(view->findChild<FileDropTarget*>("file-drop-target"), nullptr);
    // The client rectangle is the area inside the sunken frame, so it is held against contentsRect
    // and not against the widget's own size.
    const ClientRect& client = view->GetData().GetClientRect();
    EXPECT_EQ(client[2], view->contentsRect().width());
    EXPECT_EQ(client[3], view->contentsRect().height());
}

TEST_F(TrackViewPaneTest, RepaintsTwiceAfterAnEventOrInputThenRests)
{
    std::unique_ptr<MainFrame> frame = Start();
    // Opening the window leaves repaints of its own pending. They are run down first so that the
    // counts below hold just the frames the event or the key caused.
    FramesUntilRest(*frame);
    EXPECT_FALSE(frame->RepaintMapIfDirty());

    GEventManagerImpl::Instance().Notify(GEvent::ACTIVE_CHANGED);
    EXPECT_EQ(FramesUntilRest(*frame), 2);
    EXPECT_FALSE(frame->GetTrackView()->NeedsRedraw());

    QTest::keyClick(frame->GetTrackView(), Qt::Key_A);
    EXPECT_EQ(FramesUntilRest(*frame), 2);
}

TEST_F(TrackViewPaneTest, AViewClosedSomewhereOpensThereAgain)
{
    {
        // The inner scope destroys the frame before the registry is read, since closing the view
        // is what this test expects to store its place.
        std::unique_ptr<MainFrame> frame = Start();
        TrackViewData& data = frame->GetTrackView()->GetData();
        data.SetCenter({13.4, 52.5});
        data.SetScale(3.5);
    }
    const RegistryKey view(L"Settings\\View", RegistryKey::CurrentUserApp, false);
    EXPECT_EQ(std::wcstod(view.ReadString(L"Mpp", L"").c_str(), nullptr), 3.5);

    std::unique_ptr<MainFrame> frame = Start();
    const TrackViewData& data = frame->GetTrackView()->GetData();
    // 13.4 has no exact binary form, so the centre is compared with a small tolerance; 3.5 has
    // one, so the scale can be compared exactly.
    EXPECT_DOUBLE_EQ(data.GetCenter().first, 13.4);
    EXPECT_DOUBLE_EQ(data.GetCenter().second, 52.5);
    EXPECT_EQ(data.GetScale(), 3.5);
}
