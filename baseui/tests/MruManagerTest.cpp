/*
 * Checks the recent file lists of MruManager, from the stored values File1, File2 and so on to the
 * menu entries made from them. The manager is a singleton that outlives each test, so the fixture
 * adds the list again, which makes it read the fresh store on its next use. Changes reach memory
 * and store together, and the tests compare the two through All and Stored. The menu tests send
 * the control request of CommandBars through MainFrameImpl to the manager.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "baseui/CommandBars.h"
#include "baseui/CustomizedRecentFileList.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/MruManager.h"
#include "baseui/MruResources.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

// Both the key of the list and the command id of its first slot: slot i has the id kBase + i, so
// ten slots reach up to 32829.
const int kBase = 32820;
typedef std::vector<std::wstring> Paths;

// Each test gets a fresh store and a fresh, unread list "Tracks" of ten slots at 32820.
class MruManagerTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        m_files = TestPaths::MakeTempDir();
        // Replaces the list that an earlier test left under the same id, along with its entries.
        Mru().AddList(kBase, L"Tracks", 10);
    }

    static MruManager& Mru() { return MruManager::GetInstance(); }
    static RegistryKey Key()
    {
        return RegistryKey(L"MRU\\Tracks", RegistryKey::CurrentUserApp, true);
    }
    // The stored entries, File1 onwards up to the first missing one.
    static Paths Stored()
    {
        Paths paths;
        const RegistryKey key = Key();
        // Goes two past the capacity of ten, so an entry written beyond it would show up. Reading
        // stops at the first gap, so a store without File1 looks empty here.
        for (int i = 1; i <= 12; ++i) {
            const std::wstring path = key.ReadString(L"File" + std::to_wstring(i), L"");
            if (path.empty())
                break;
            paths.push_back(path);
        }
        return paths;
    }
    static void Store(const Paths& paths)
    {
        // Writes past the manager, so it has to run before the list is first used; a list already
        // read would not notice.
        RegistryKey key = Key();
        for (size_t i = 0; i < paths.size(); ++i)
            key.WriteString(L"File" + std::to_wstring(i + 1), paths[i]);
    }
    static Paths All()
    {
        Paths paths;
        Mru().GetAllFilenames(kBase, paths);
        return paths;
    }
    // A file that exists, in the test's folder.
    std::wstring MakeFile(const std::string& name) const
    {
        TestFiles::Write(m_files + "/" + name, "x");
        return String::Utf8ToWide(m_files + "/" + name);
    }

    std::string m_files;
};

TEST_F(MruManagerTest, AddMovesToTheFrontDropsTheOldestAndWrites)
{
    // Eleven names go into ten slots, so 0 falls out and 10 is in front. Adding 5 again then moves
    // it to the front and the others close up.
    for (int i = 0; i < 11; ++i)
        Mru().AddFilename(kBase, L"/t/" + std::to_wstring(i) + L".gpx");
    Mru().AddFilename(kBase, L"/t/5.gpx");
    const Paths expected{L"/t/5.gpx", L"/t/10.gpx", L"/t/9.gpx", L"/t/8.gpx", L"/t/7.gpx",
                         L"/t/6.gpx", L"/t/4.gpx",  L"/t/3.gpx", L"/t/2.gpx", L"/t/1.gpx"};
    EXPECT_EQ(All(), expected) << "no duplicate, and /t/0.gpx dropped as the oldest";
    EXPECT_EQ(Stored(), expected);
}

TEST_F(MruManagerTest, AddFilenamesPutsTheLastFirstAndPathsCompareExactly)
{
    Mru().AddFilenames(kBase, {L"/t/a.gpx", L"/t/b.gpx", L"/t/A.gpx"});
    EXPECT_EQ(Stored(), (Paths{L"/t/A.gpx", L"/t/b.gpx", L"/t/a.gpx"}));
    Mru().RemoveFilename(kBase, L"/t/B.gpx");
    EXPECT_EQ(All().size(), 3u) << "a name differing in case is another file";
    Mru().RemoveFilename(kBase, L"/t/b.gpx");
    EXPECT_EQ(Stored(), (Paths{L"/t/A.gpx", L"/t/a.gpx"}));
    Mru().AddFilenames(kBase, {});
    Mru().AddFilename(kBase, L"");
    EXPECT_EQ(All().size(), 2u);
}

TEST_F(MruManagerTest, EmptySlotsAreSkippedAndOnlyTheFirstCountsForEmptiness)
{
    EXPECT_TRUE(Mru().IsListEmpty(kBase));
    RegistryKey key = Key();
    key.WriteString(L"File2", L"/t/second.gpx");
    // The check above has already read the empty store, so the list is added again to pick up
    // File2.
    Mru().AddList(kBase, L"Tracks", 10);
    EXPECT_TRUE(Mru().IsListEmpty(kBase)) << "the first slot is empty";
    EXPECT_EQ(All(), (Paths{L"/t/second.gpx"}));

    // Starts with an entry to show that the result is cleared even when the call fails.
    Paths paths{L"stale"};
    EXPECT_FALSE(Mru().GetAllFilenames(kBase + 50, paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(Mru().IsListEmpty(kBase + 50));
    Mru().AddList(kBase + 50, L"None", 0);
    EXPECT_FALSE(Mru().GetAllFilenames(kBase + 50, paths));
    EXPECT_EQ(Mru().GetList(kBase + 99), nullptr);
}

TEST_F(MruManagerTest, GetFilenameOfADeletedFilePrunesTheStore)
{
    const std::wstring kept = MakeFile("kept.gpx");
    // Only the first file exists. Asking for slot 3 removes File4 alone: a, b and the last path
    // are missing on disk too, but nobody asked for them. The last entry moves up, so no gap is
    // left.
    Store({kept, L"/nowhere/a.gpx", L"/nowhere/b.gpx", L"/nowhere/gone.gpx", kept + L"x"});
    std::wstring path;
    EXPECT_TRUE(Mru().GetFilename(kBase, path));
    EXPECT_EQ(path, kept);
    EXPECT_FALSE(Mru().GetFilename(kBase + 3, path));
    EXPECT_EQ(path, L"/nowhere/gone.gpx") << "the stale path is given back";
    EXPECT_EQ(Stored(), (Paths{kept, L"/nowhere/a.gpx", L"/nowhere/b.gpx", kept + L"x"}));

    path.clear();
    EXPECT_FALSE(Mru().GetFilename(kBase + 9, path)) << "an empty slot";
    EXPECT_FALSE(Mru().GetFilename(kBase + 10, path)) << "beyond the capacity";
    EXPECT_FALSE(Mru().GetFilename(kBase - 1, path)) << "below every list";
    EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(MruManagerTest, AChangeBeforeAnyMenuKeepsTheStoredEntries)
{
    Store({L"/t/old1.gpx", L"/t/old2.gpx"});
    // The list has not been read yet, so the manager must load the old entries before it writes,
    // or they would be lost.
    Mru().AddFilename(kBase, L"/t/new.gpx");
    EXPECT_EQ(Stored(), (Paths{L"/t/new.gpx", L"/t/old1.gpx", L"/t/old2.gpx"}));
    Mru().AddList(kBase, L"Tracks", 10);
    Mru().RemoveFilename(kBase, L"/t/old1.gpx");
    EXPECT_EQ(Stored(), (Paths{L"/t/new.gpx", L"/t/old2.gpx"}))
        << "a list added again reads the store on its first use";
}

TEST_F(MruManagerTest, ASecondProcessSeesTheList)
{
    Mru().AddFilenames(kBase, {L"/t/a.gpx", L"/t/b.gpx"});
    EXPECT_TRUE(InChild([] {
        // Makes the child read the list from the store, so the paths it finds are those written by
        // the parent.
        Mru().AddList(kBase, L"Tracks", 10);
        return All() == Paths{L"/t/b.gpx", L"/t/a.gpx"};
    }));
}

TEST(RecentFileListTest, MenuTextsAreCutAroundTheFileName)
{
    // With a limit of 30, folders nearest the file name are kept while they fit. The second path
    // has 34 characters and its short form 28. In the third, keeping the long folder would give
    // 35, so it goes. The file name of the fourth has 31 by itself and is still shown whole.
    const struct
    {
        const wchar_t* path;
        const wchar_t* shown;
    } rows[] = {
        {L"/home/ride.gpx", L"/home/ride.gpx"},
        {L"/home/someone/tracks/2023/ride.gpx", L"/home/\u2026/tracks/2023/ride.gpx"},
        {L"/home/someone/a-long-folder-name/ride.gpx", L"/home/\u2026/ride.gpx"},
        {L"/home/someone/tracks/a-very-long-track-file-name.gpx",
         L"a-very-long-track-file-name.gpx"},
        {L"relative/folder/with-a-long/name/ride.gpx", L"relative/\u2026/name/ride.gpx"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CustomizedRecentFileList::AbbreviatePath(row.path, 30), row.shown) << row.path;
}

// The menu control that the command bars ask for at the base id.
class MruMenuTest : public MruManagerTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, since it prepares the store and the list that the menu
        // reads.
        MruManagerTest::SetUp();
        RegisterMruResources();
        ResourceTable::RegisterMenu(
            kMenu,
            {MenuItem::Popup(
                L"&File", {MenuItem::Command(32801, L"&Open"), MenuItem::Command(kBase, L"Recent"),
                           MenuItem::Separator(), MenuItem::Command(57665, L"E&xit")})});
        // Subscribed before any menu is loaded, because loading asks for the control at kBase.
        m_router.SubscribeCreateControl(
            kBase, [](CreateControlRequest* request) { return Mru().OnCreateControl(request); });
        m_router.SubscribeCommand(kBase, kBase + 9, [this](unsigned id) { m_run.push_back(id); });
        m_bars = new CommandBars(&m_frame, &m_router);
    }

    // The menu resource has a single popup, so the first menu found is File.
    QMenu* FileMenu() { return m_frame.findChild<QMenu*>(); }
    QStringList Texts()
    {
        QStringList texts;
        for (QAction* action : FileMenu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    static const unsigned kMenu = 63095;
    QMainWindow m_frame;
    MainFrameImpl m_router;
    CommandBars* m_bars = nullptr;
    std::vector<unsigned> m_run;
};

TEST_F(MruMenuTest, TheMenuListsTheStoredEntriesAndRunsTheirCommands)
{
    Paths stored;
    // The ampersand is part of the file name; a menu would take it as a shortcut mark, so it must
    // be doubled in the text.
    for (int i = 1; i <= 10; ++i)
        stored.push_back(L"/t/" + std::to_wstring(i) + L"&.gpx");
    Store(stored);
    m_bars->LoadMenuBar(kMenu);
    // Open, ten entries, the separator and Exit make 13.
    ASSERT_TRUE(UiTest::WaitFor([this] { return FileMenu()->actions().size() == 13; }));
    const QStringList texts = Texts();
    EXPECT_EQ(texts[1], "&1 /t/1&&.gpx");
    // The tenth entry has its 0 as the shortcut, since 1 belongs to the first.
    EXPECT_EQ(texts[10], "1&0 /t/10&&.gpx");
    EXPECT_EQ(texts[11], "-");
    for (unsigned i = 0; i < 10; ++i) {
        // Open is at index 0, so entry i is at 1 + i and runs the command kBase + i.
        QAction* entry = FileMenu()->actions()[1 + i];
        EXPECT_EQ(entry->objectName(), WidgetIds::CommandName(kBase + i));
        entry->trigger();
    }
    EXPECT_EQ(m_run.size(), 10u);
    EXPECT_EQ(m_run.back(), kBase + 9u);

    Mru().RemoveFilename(kBase, L"/t/2&.gpx");
    // Sent by hand in place of opening the menu. Nine entries remain, 12 actions in all, and the
    // old third path is now numbered 2.
    emit FileMenu()->aboutToShow();
    EXPECT_EQ(FileMenu()->actions().size(), 12) << "rebuilt before showing";
    EXPECT_EQ(Texts()[2], "&2 /t/3&&.gpx");
}

TEST_F(MruMenuTest, AnEmptyListShowsOnePlaceholder)
{
    m_bars->LoadMenuBar(kMenu);
    emit FileMenu()->aboutToShow();
    // The placeholder replaces the text Recent from the menu resource and gives way to the first
    // real entry at the next showing.
    EXPECT_EQ(Texts(), (QStringList{"&Open", "Recent files", "-", "E&xit"}));
    Mru().AddFilename(kBase, L"/t/a.gpx");
    emit FileMenu()->aboutToShow();
    EXPECT_EQ(Texts(), (QStringList{"&Open", "&1 /t/a.gpx", "-", "E&xit"}));
}

}  // namespace
