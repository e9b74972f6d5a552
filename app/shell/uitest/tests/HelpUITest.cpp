// The Help commands, the licence viewer and the about box.
#include "app/shell/help/HelpUI.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "BrvVersion.h"
#include "app/shell/help/AboutDlg.h"
#include "app/shell/help/LicenseDlg.h"
#include "app/shell/startup/ShellResources.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CExplorer.h"
#include "baseui/CmdUI.h"
#include "baseui/TnvRichEdit.h"
#include "core/Dir.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

// Runs the Help commands with their effects recorded instead of carried out: the openers and the
// message box hook append to lists, which the tests compare whole, so an extra call fails as well
// as a missing one. The site address lives in the settings and decides which commands are enabled,
// shown and sent to the web. The dialogs are run for real; since DoModal blocks, the click that
// ends one has to be queued before it.
class HelpUITest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterShellResources();
        // Reports success for each address, so a site command goes no further than this record.
        help.SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdWString());
            return true;
        });
        // Notes the path before answering, so a page that fails to open is recorded too.
        help.SetPageOpener([this](const std::wstring& path) {
            pages.push_back(path);
            return pageOpens;
        });
        // Answers OK at once, so a message box cannot stop a test to wait for a user.
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            boxes.push_back(text);
            styles.push_back(style);
            return AppMessageBox::IdOk;
        });
    }
    // The hook is shared by the whole process and holds this fixture's pointer, so it must be gone
    // before the fixture is destroyed.
    void TearDown() override { AppMessageBox::SetHook(nullptr); }

    static void SetAddress(const std::wstring& address)
    {
        // Takes effect on the existing help object: the tests call this after its construction and
        // expect the next query and command to follow the new address.
        RegistryKey site(L"Settings\\Site", RegistryKey::CurrentUserApp, true);
        site.WriteString(L"Address", address);
    }

    bool Enabled(unsigned id) const
    {
        CmdUI state(id);
        help.OnCommandUI(&state);
        return state.IsEnabled();
    }
    bool Shown(unsigned id) const
    {
        CmdUI state(id);
        help.OnCommandUI(&state);
        return state.IsShown();
    }

    // Closes the next modal dialog with its OK button, noting its title.
    void ClickOkSoon()
    {
        // The zero timer fires once an event loop turns, normally the dialog's own. If no modal
        // window is up by then it queues itself again, so a call with no dialog to follow would
        // keep repeating.
        QTimer::singleShot(0, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return ClickOkSoon();
            // Read before the click, which ends the dialog.
            shownTitle = dialog->windowTitle();
            // The button is found by its object name, "1", the same number that the tests expect
            // DoModal to return.
            dialog->findChild<QPushButton*>("1")->click();
        });
    }

    HelpUI help{[] { return nullptr; }};
    std::vector<std::wstring> opened;
    std::vector<std::wstring> pages;
    std::vector<std::wstring> boxes;
    std::vector<unsigned> styles;
    bool pageOpens = true;
    QString shownTitle;
};

}  // namespace

TEST_F(HelpUITest, SiteCommandsNeedAnAddress)
{
    const struct
    {
        unsigned id;
        const wchar_t* path;  // null: not a site command
        bool enabled;         // without an address
    } rows[] = {
        {HelpUI::FIRST, nullptr, false},          {HelpUI::CMD_HELP, L"links/help", true},
        {HelpUI::CMD_SHORTCUTS, nullptr, true},   {HelpUI::CMD_LICENSE, nullptr, true},
        {HelpUI::CMD_SUPPORT, L"support", false}, {HelpUI::CMD_UPDATES, nullptr, false},
        {HelpUI::CMD_ABOUT, nullptr, true},       {HelpUI::CMD_BASICS, L"links/basics", false},
        {HelpUI::CMD_TOUR, L"links/tour", false}, {33109, nullptr, false},
        {HelpUI::LAST, nullptr, false},
    };
    // First pass, without an address. CMD_HELP is the one row with a site path that is still
    // enabled here, while the menu leaves it out like the other site commands.
    for (const auto& row : rows) {
        EXPECT_EQ(Enabled(row.id), row.enabled) << row.id;
        // What needs the site is left out of the menu rather than grey.
        EXPECT_EQ(Shown(row.id), !row.path && row.id != HelpUI::CMD_UPDATES) << row.id;
        // Runs the disabled site commands as well: a command that arrives in spite of its state
        // must open no address.
        if (row.path) {
            help.OnCommand(row.id);
            EXPECT_TRUE(opened.empty()) << row.id;
        }
    }
    // The user guide's command, F1's, opens the shortcut page instead.
    EXPECT_EQ(pages,
              std::vector<std::wstring>{Dir::GetDataFilesDir() + L"Doc/Brenvolt_Shortcuts.html"});
    pages.clear();
    // With or without a closing slash the address must give the same links, with one slash between
    // site and path.
    for (const wchar_t* address : {L"https://example.test", L"https://example.test/"}) {
        SetAddress(address);
        opened.clear();
        for (const auto& row : rows) {
            // The update check needs the site too; without the update service it does nothing.
            EXPECT_EQ(Enabled(row.id), row.enabled || row.path || row.id == HelpUI::CMD_UPDATES)
                << row.id;
            // Shown does not mean enabled: FIRST, 33109 and LAST stay disabled in both passes and
            // are still shown.
            EXPECT_TRUE(Shown(row.id)) << row.id;
            // Rows without a path run for FIRST, the update check and ids from 33109 up; the exact
            // list below proves that they open nothing. CMD_HELP now goes to the site, so the
            // pages cleared above stay empty.
            if (row.path || row.id == HelpUI::FIRST || row.id == HelpUI::CMD_UPDATES ||
                row.id >= 33109)
                help.OnCommand(row.id);
        }
        EXPECT_EQ(opened,
                  std::vector<std::wstring>(
                      {L"https://example.test/links/help", L"https://example.test/support",
                       L"https://example.test/links/basics", L"https://example.test/links/tour"}));
    }
    EXPECT_TRUE(pages.empty()) << "with a site, the guide is the site's";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpUITest, AShortcutPageThatCannotOpenSaysSo)
{
    // The folder is joined to "Doc/" as it stands, so it has to end with a slash.
    help.SetDataFolder(L"/folder/");
    help.OnCommand(HelpUI::CMD_SHORTCUTS);
    EXPECT_EQ(pages, std::vector<std::wstring>({L"/folder/Doc/Brenvolt_Shortcuts.html"}));
    EXPECT_TRUE(boxes.empty());

    pageOpens = false;
    help.OnCommand(HelpUI::CMD_SHORTCUTS);
    EXPECT_EQ(boxes, std::vector<std::wstring>({L"Unable to open Help."}));
    // The mask keeps the icon part of the style, so the check does not depend on which buttons the
    // box has.
    EXPECT_EQ(styles.front() & 0xF0, AppMessageBox::IconWarning);

    // Called directly, ShowPage reports a missing file by its result and leaves the message to the
    // command.
    EXPECT_FALSE(help.ShowPage(L"/no/such/page.html"));
}

TEST_F(HelpUITest, TheShippedShortcutPageOpensMaximisedAndAMissingOneSaysSo)
{
    // A second object without the recording openers, so that the command opens the real page
    // window. It is held by pointer because the test destroys it midway.
    auto shown = std::make_unique<HelpUI>([] { return nullptr; });
    shown->OnCommand(HelpUI::CMD_SHORTCUTS);
    // A QPointer turns null when the widget is deleted, which is how the checks below tell a
    // deleted window from a hidden one.
    const QPointer<CExplorer> page = shown->GetPageWindow();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), "Keyboard shortcuts");
    EXPECT_TRUE(page->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(page->testAttribute(Qt::WA_QuitOnClose)) << "the main window ends the program";
    const QString text = page->toPlainText();
    for (const char* part : {"Main window", "Ctrl+B", "Track View pane", "Shift+Del"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;
    shown->OnCommand(HelpUI::CMD_SHORTCUTS);
    EXPECT_EQ(shown->GetPageWindow(), page) << "one window, raised again";
    // Esc closes it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    QTest::keyClick(page, Qt::Key_Escape);
    // Closing must delete the window, not just hide it. The deletion may come from the event loop,
    // hence the wait.
    EXPECT_TRUE(UiTest::WaitFor([&] { return page.isNull(); }));
    shown->OnCommand(HelpUI::CMD_SHORTCUTS);
    ASSERT_NE(shown->GetPageWindow(), nullptr);
    const QPointer<CExplorer> again = shown->GetPageWindow();
    // The page window belongs to the help object and must go with it.
    shown.reset();
    EXPECT_TRUE(again.isNull());
    EXPECT_TRUE(boxes.empty());

    // Missing, then a folder in its place.
    const std::wstring folder = Dir::CreateTempDir();
    // Sends the fixture's object through the real page window code. ShowPage does not call the
    // opener back, or this would recurse without end.
    help.SetPageOpener([this](const std::wstring& path) { return help.ShowPage(path); });
    help.SetDataFolder(folder);
    help.OnCommand(HelpUI::CMD_SHORTCUTS);
    const std::string doc = String::WideToUtf8(folder) + "Doc";
    ASSERT_EQ(::mkdir(doc.c_str(), 0700), 0);
    // A directory with the page's name: the path exists, yet it cannot be read as a page, so a
    // mere test for existence would not be enough.
    ASSERT_EQ(::mkdir((doc + "/Brenvolt_Shortcuts.html").c_str(), 0700), 0);
    help.OnCommand(HelpUI::CMD_SHORTCUTS);
    // One box for the missing page and one for the directory.
    EXPECT_EQ(boxes, std::vector<std::wstring>(2, L"Unable to open Help."));
    ::rmdir((doc + "/Brenvolt_Shortcuts.html").c_str());
    ::rmdir(doc.c_str());
    Dir::DeleteDir(folder);
}

TEST_F(HelpUITest, TheLicenceShowsTheProgramsTermsAndTheNotices)
{
    LicenseDlg dialog(nullptr);
    ClickOkSoon();
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shownTitle, "Brenvolt License Agreement");
    // simplified() turns each run of white space into one space, so line breaks and indents in the
    // viewer do not matter to the searches.
    const QString text = dialog.GetText()->toPlainText().simplified();
    for (const char* part :
         {"GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007",
          "or (at your option) any later version", "LGPL-3.0",
          "Boost Software License - Version 1.0", "This software is provided 'as-is'", "curl",
          "OpenStreetMap contributors", "ODbL"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;

    // The program's terms are the whole of LICENSE.
    std::ifstream file(std::string(BRV_TEST_DATA_DIR) + "/../../../../../LICENSE");
    // Must stop the test: an unopened file would leave an empty string, which contains() finds in
    // any text.
    ASSERT_TRUE(file.is_open());
    std::stringstream license;
    license << file.rdbuf();
    EXPECT_TRUE(text.contains(QString::fromStdString(license.str()).simplified()));
}

TEST_F(HelpUITest, AMissingLicenceShowsNothing)
{
    const std::wstring folder = Dir::CreateTempDir();
    LicenseDlg dialog(nullptr, folder);
    int shown = 0;
    // Adds 1 if a modal window is up when the timer fires. Should DoModal return without turning
    // an event loop, the processEvents call below fires it, while the local it refers to still
    // exists.
    QTimer::singleShot(0, [&] { shown += QApplication::activeModalWidget() != nullptr; });
    EXPECT_EQ(dialog.DoModal(), LicenseDlg::FAILED);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(dialog.isVisible());
    Dir::DeleteDir(folder);
}

TEST_F(HelpUITest, TheAboutBoxNamesVersionsAndLinksTheLicence)
{
    int licences = 0;
    AboutDlg dialog(
        nullptr, [&] { ++licences; }, L"https://example.test/");
    ClickOkSoon();
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shownTitle, "About Brenvolt");
    QStringList texts;
    // The texts are joined so that the checks do not depend on which label holds which line.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains("Version " BRV_VERSION)) << all.toStdString();
    EXPECT_TRUE(all.contains("GPS track editor"));
    // qVersion() is the version of the Qt library loaded at run time, which can differ from the
    // one compiled against.
    EXPECT_TRUE(all.contains(QStringLiteral("Qt ") + qVersion()));
    EXPECT_TRUE(all.contains("https://example.test/"));
    auto* link = dialog.findChild<QLabel*>(QString::number(AboutDlg::ID_LICENSE_LINK));
    ASSERT_NE(link, nullptr);
    // Raises the label's signal directly instead of aiming a click at the link. The dialog has
    // already been closed by then, and the callback must still be connected.
    emit link->linkActivated("license");
    EXPECT_EQ(licences, 1);
}
