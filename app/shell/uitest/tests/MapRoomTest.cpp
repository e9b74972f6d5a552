// The map's room in the main window as it changes size: the default layout follows the window,
// a saved one keeps the user's widths, and either way the map keeps at least half the width.
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PaneLayoutManager.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"
#include "baseui/DockingPane.h"
#include "baseui/DockingPaneManager.h"

namespace {

constexpr int kTracks = 2;

int MapWidth(MainFrame& frame)
{
    return frame.GetWnd()->centralWidget()->width();
}

int TrackListWidth(MainFrame& frame)
{
    return frame.GetLayout()->GetPanes().FindPane(kTracks)->width();
}

// Resizes the window and lets its layout and the map's keeper settle.
void Resize(MainFrame& frame, int width, int height)
{
    frame.GetWnd()->resize(width, height);
    for (int pass = 0; pass < 5; ++pass) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

}  // namespace

class MapRoomTest : public ShellTest
{
};

TEST_F(MapRoomTest, TheDefaultLayoutFollowsTheWindowWithTheMapKeepingHalf)
{
    std::unique_ptr<MainFrame> frame = Start();
    for (const QSize size : {QSize(1024, 640), QSize(1920, 1080), QSize(800, 600)}) {
        Resize(*frame, size.width(), size.height());
        EXPECT_GE(MapWidth(*frame) * 2, size.width()) << size.width();
    }
    // Wide again: the panes take their default widths back rather than keep the narrow ones.
    Resize(*frame, 1920, 1080);
    const int wide = TrackListWidth(*frame);
    Resize(*frame, 1024, 640);
    EXPECT_LT(TrackListWidth(*frame), wide);
    Resize(*frame, 1920, 1080);
    EXPECT_NEAR(TrackListWidth(*frame), wide, 2);
}

TEST_F(MapRoomTest, ASavedLayoutKeepsTheUsersWidthsWhileTheMapHasItsHalf)
{
    int own = 0;
    {
        std::unique_ptr<MainFrame> frame = Start();
        Resize(*frame, 1000, 700);
        own = TrackListWidth(*frame) - 40;
        QMainWindow& window = *frame->GetWnd();
        // A press on the separator beside the track list, as a drag starts.
        DockingPane* tracks = frame->GetLayout()->GetPanes().FindPane(kTracks);
        const QPoint separator(tracks->geometry().right() + 2, tracks->geometry().center().y());
        QTest::mousePress(&window, Qt::LeftButton, {}, separator);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, separator);
        window.resizeDocks({tracks}, {own}, Qt::Horizontal);
        Resize(*frame, 1000, 700);
        ASSERT_NEAR(TrackListWidth(*frame), own, 2);
        ASSERT_TRUE(frame->OnClose());
    }
    std::unique_ptr<MainFrame> frame = Start();
    Resize(*frame, 1000, 700);
    EXPECT_NEAR(TrackListWidth(*frame), own, 2) << "the user's width, not the default";
    Resize(*frame, 1600, 1000);
    EXPECT_NEAR(TrackListWidth(*frame), own, 2) << "a wider window keeps it too";
    // Too narrow for the user's widths: the side panes give way, the map keeps its half.
    Resize(*frame, 700, 600);
    EXPECT_GE(MapWidth(*frame) * 2, 700);
    EXPECT_LT(TrackListWidth(*frame), own);

    // The default layout follows the window again.
    frame->GetCommandBars()->Execute(ShellId::CMD_DEFAULT_LAYOUT);
    Resize(*frame, 1600, 1000);
    EXPECT_GT(TrackListWidth(*frame), own);
    EXPECT_GE(MapWidth(*frame) * 2, 1600);
}
