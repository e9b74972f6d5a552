// The recent-file list of the File menu over the real main window, its routing and the open
// queue, across a restart of the window and its file commands.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/document/files/TracksFileUI.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"
#include "baseui/WidgetIds.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"
#include "testsupport/UiTest.h"

class RecentFilesTest : public ShellTest
{
protected:
    // The File menu's entry of the command as a user sees it: after the menu's update pass.
    static QAction* FileMenuEntry(MainFrame& frame, unsigned id)
    {
        QMenu* file = frame.GetWnd()->menuBar()->actions().front()->menu();
        emit file->aboutToShow();
        QCoreApplication::processEvents();
        frame.GetCommandBars()->UpdateCommandUI(file);
        return frame.GetWnd()->findChild<QAction*>(QStringLiteral("cmd-%1").arg(id));
    }

    // The window and its file commands gone and made again, as at the next start.
    std::unique_ptr<MainFrame> Restart(std::unique_ptr<MainFrame> frame)
    {
        frame.reset();
        DocumentFixtures::CloseAll();
        files = std::make_unique<TracksFileUI>(ui, ui);
        return Start();
    }
};

// Open a file, close, start again and choose File > 1: the file opens.
TEST_F(RecentFilesTest, FileOneOpensTheFileOfTheRunBefore)
{
    const std::wstring ride = String::Utf8ToWide(TestPaths::Sample("nmea-gga-rmc.nmea"));
    std::unique_ptr<MainFrame> frame = Start();
    files->GetQueue().OpenFile(ride);
    ASSERT_EQ(OpenFilePaths(), std::vector<std::wstring>{ride});

    frame = Restart(std::move(frame));
    ASSERT_TRUE(OpenFilePaths().empty());
    QAction* first = FileMenuEntry(*frame, TracksFileUI::FIRST_RECENT);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().startsWith("&1 ")) << first->text().toStdString();
    first->trigger();
    EXPECT_EQ(OpenFilePaths(), std::vector<std::wstring>{ride});
}

// An empty list shows one row that says what would be there, and it cannot be chosen.
TEST_F(RecentFilesTest, WithoutRecentFilesTheRowNamesTheListAndIsDisabled)
{
    std::unique_ptr<MainFrame> frame = Start();
    QAction* first = FileMenuEntry(*frame, TracksFileUI::FIRST_RECENT);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "Recent files");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(frame->GetWnd()->findChild<QAction*>(
                  WidgetIds::CommandName(TracksFileUI::FIRST_RECENT + 1)),
              nullptr);
}
