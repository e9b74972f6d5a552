// The Export command through the program's own dialogs, offscreen: the file dialog, then the
// sentence choice, then the file on disk.
#include "app/document/export/ExportNmeaDlg.h"
#include "app/document/files/FileCommandsWindow.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tests/ScriptedFileUi.h"
#include "app/document/tests/TreeOutline.h"
#include "baseui/WidgetIds.h"
#include "testsupport/DialogControls.h"
#include "testsupport/UiTest.h"

namespace {

// Runs the action on the modal dialog of that name once it is on top.
void WhenDialog(const QString& name, std::function<void(QWidget*)> action)
{
    // The name and the action are captured by value because the callback runs after this function
    // has returned.
    UiTest::Later([name, action = std::move(action)] {
        QWidget* modal = nullptr;
        // Each try asks for the active modal widget afresh. The file dialog is still on top at
        // first, so a modal widget of another name, or one not yet visible, does not end the wait.
        const bool shown = UiTest::WaitFor([&] {
            modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == name && modal->isVisible();
        });
        // A dialog that never comes fails the test without running the action, which therefore
        // gets no null or wrong widget.
        EXPECT_TRUE(shown) << name.toStdString();
        if (shown)
            action(modal);
    });
}

}  // namespace

typedef FileCommandsTest ExportWindowTest;

TEST_F(ExportWindowTest, NmeaThroughTheFileDialogAndTheSentenceChoice)
{
    const std::string folder = TestPaths::MakeTempDir();
    // The three points lie 0, 60 and 120 s into the walk. With the first at 10:00:00 the last
    // falls on 10:02:00, the 100200 looked for below.
    const auto file = TreeOutline::Open({{L"", {TreeOutline::Walk({0, 60, 120})}}});
    TracksStateHolderImpl::Instance().SetActiveTracks({file.file}, file.file);
    FileCommandsWindow window;
    ScriptedFileUi queueUi;
    TracksFileUI files(window, queueUi);
    UiTest::WhenModal([&](QWidget* modal) {
        ASSERT_TRUE(UiTest::IsFileDialog(modal));
        ASSERT_EQ(UiTest::FileFilters(modal).size(), 2);
        // Set up before the file is chosen: accepting the file dialog lets the export go on to the
        // sentence dialog, which then waits for a click.
        WhenDialog(WidgetIds::DialogName(ExportNmeaDlg::IDD),
                   [](QWidget* sentences) { UiTest::Click(sentences, 1); });
        UiTest::ChooseFile(modal, 0, QString::fromStdString(folder), "ride");
    });
    // Returns only after both dialogs are closed, so the file can be read at once. The name was
    // typed as "ride"; the extension comes from the export.
    files.OnCommand(TracksFileUI::CMD_EXPORT);
    const std::string text = TestFiles::Read(folder + "/ride.nmea");
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(text.rfind("$GPRMC,100000", 0), 0u) << text;
    EXPECT_NE(text.find("$GPGGA,100200"), std::string::npos);
}
