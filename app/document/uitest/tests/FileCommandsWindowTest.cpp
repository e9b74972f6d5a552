// The file commands' dialogs in the program, offscreen.
#include "app/document/files/FileCommandsWindow.h"

#include "app/document/files/FileResources.h"
#include "core/String.h"
#include "testsupport/DialogControls.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

class FileCommandsWindowTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterFileResources();
        // The trailing slash lets the tests append a bare file name.
        m_folder = TestPaths::MakeTempDir() + "/";
        // The file has to exist for the open dialog to accept it. Its content does not matter,
        // since only the path and the type are asked for.
        TestFiles::Write(m_folder + "a.nmea", "x");
    }

    // Chooses a.nmea with the filter of that index, or cancels with -1.
    void Choose(int filter)
    {
        // Only prepares the answer, so it has to be called before the dialog is opened. The filter
        // is captured by value because the handler runs after Choose has returned.
        UiTest::WhenModal([this, filter](QWidget* modal) {
            ASSERT_TRUE(UiTest::IsFileDialog(modal));
            if (filter < 0) {
                UiTest::Reject(modal);
                return;
            }
            const QStringList filters = UiTest::FileFilters(modal);
            ASSERT_EQ(filters.size(), 5);
            // Track files first, by the extensions the program reads; everything second.
            EXPECT_TRUE(filters[0].startsWith("All Track Files (*.gpx *.nmea "))
                << filters[0].toStdString();
            for (const char* pattern : {"*.log", "*.trk", "*.fmc", "*.csv", "*.raw", "*.tbv"})
                EXPECT_TRUE(filters[0].contains(pattern)) << pattern;
            // A catch-all pattern here would make the first filter show every file, just like the
            // second.
            EXPECT_FALSE(filters[0].contains("*.*"));
            EXPECT_EQ(filters[1], "All files (*)");
            UiTest::ChooseFile(modal, filter, QString::fromStdString(m_folder), "a.nmea");
        });
    }

    std::string m_folder;
};

TEST_F(FileCommandsWindowTest, TheOpenFilterGivesTheFileType)
{
    FileCommandsWindow window;
    struct Case
    {
        int filter;
        int type;
    };
    // The type is not the filter's index: both general filters give 0, filter 4 gives 1, filter 2
    // gives 5, and a cancelled dialog gives -1.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{4, 1}, Case{2, 5}, Case{-1, -1}}) {
        // The old entry shows that a successful choice replaces the list instead of adding to it.
        // After a cancel the list is not checked.
        std::vector<std::wstring> paths{L"/stale"};
        Choose(c.filter);
        EXPECT_EQ(window.AskOpenPaths(paths), c.type) << c.filter;
        if (c.filter >= 0) {
            EXPECT_EQ(paths, std::vector<std::wstring>{String::Utf8ToWide(m_folder + "a.nmea")});
        }
    }
}
