/*
 * Drives a recent-files list through a real command router, with message boxes recorded instead of
 * shown. An id from kFirst to kLast sent to the router ends either in the callback, which fills
 * m_opened, or in a box, which fills m_boxes. The tests add paths to the helper or write them to
 * the registry, send ids, and compare those two vectors, the stored list and the enabled state of
 * the ids. The last test reaches the helper from a menu built by CommandBars.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/MruResources.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "commonui/MruHelper.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

const unsigned kFirst = 32820;
const unsigned kLast = 32829;

// A helper over a real command router, with message boxes scripted and recorded.
class MruHelperTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        m_files = String::Utf8ToWide(TestPaths::MakeTempDir());
        m_helper.reset(new MruHelper(kFirst, kLast, L"Tracks", &m_router));
        m_helper->SetCallback([this](const std::wstring& path) { m_opened.push_back(path); });
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            m_boxes.push_back(text);
            // Runs for each box, so a box of another style fails the test that caused it.
            EXPECT_EQ(style, AppMessageBox::IconInformation);
            return AppMessageBox::IdOk;
        });
    }
    // The hook captures this; an empty hook replaces it before the fixture is destroyed.
    void TearDown() override { AppMessageBox::SetHook(AppMessageBox::Hook()); }

    std::wstring MakeFile(const std::wstring& name) const
    {
        const std::wstring path = m_files + L"/" + name;
        TestFiles::Write(String::WideToUtf8(path), "x");
        return path;
    }
    bool Enabled(unsigned id)
    {
        CmdUI state(id);
        // Starts from disabled, so a true result means that the router's handler enabled the id.
        state.Enable(false);
        m_router.OnCommandUI(&state);
        return state.IsEnabled();
    }
    std::vector<std::wstring> List() const
    {
        std::vector<std::wstring> paths;
        m_helper->GetList(paths);
        return paths;
    }

    std::wstring m_files;
    MainFrameImpl m_router;
    std::unique_ptr<MruHelper> m_helper;
    std::vector<std::wstring> m_opened;
    std::vector<std::wstring> m_boxes;
};

TEST_F(MruHelperTest, AnExistingFileIsOpenedAndIdsOutsideTheRangeDoNothing)
{
    const std::wstring file = MakeFile(L"ride.gpx");
    m_helper->AddFilename(file);
    m_router.OnCommand(kFirst);
    EXPECT_EQ(m_opened, std::vector<std::wstring>{file});

    // The router routes only the range: ask the handler itself for the ids around it.
    struct Handler : MruHelper
    {
        using MruHelper::MruHelper;
        using MruHelper::OnCommand;
    };
    // The using declarations make the constructor and OnCommand callable here. With no router,
    // this helper is reached by direct calls alone. It finds ride.gpx because m_helper has already
    // stored it under the same name, Tracks.
    Handler direct(kFirst, kLast, L"Tracks", nullptr);
    direct.SetCallback([this](const std::wstring& path) { m_opened.push_back(path); });
    direct.OnCommand(kFirst - 1);
    direct.OnCommand(kLast + 1);
    direct.OnCommand(kFirst);
    // One entry from the router and one from the direct kFirst; the ids just outside the range
    // added none.
    EXPECT_EQ(m_opened.size(), 2u);
    m_opened.pop_back();
    EXPECT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MruHelperTest, AVanishedFileIsReportedAndPrunedWithoutACallback)
{
    const std::wstring shortPath = L"/nowhere/ride.gpx";
    const std::wstring longPath = L"/nowhere/" + std::wstring(60, L'x') + L"/long ride.gpx";
    // The long path has 9 + 60 + 14 = 83 characters. Above kMaxShownPath the box names the file
    // without its folder.
    ASSERT_GT(longPath.size(), MruHelper::kMaxShownPath);
    // The last path added takes the first slot, so the first command reports shortPath. Pruning it
    // moves longPath up, and the same id then reports that one.
    m_helper->AddFilenames({longPath, shortPath});
    m_router.OnCommand(kFirst);
    m_router.OnCommand(kFirst);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(m_boxes,
              (std::vector<std::wstring>{L"The file /nowhere/ride.gpx does not exist anymore.",
                                         L"The file long ride.gpx does not exist anymore."}));
    EXPECT_TRUE(List().empty());
    m_router.OnCommand(kFirst);
    EXPECT_EQ(m_boxes.size(), 2u) << "an empty slot shows nothing";
}

TEST_F(MruHelperTest, TheFirstEntryIsDisabledWhileTheListIsEmpty)
{
    EXPECT_FALSE(Enabled(kFirst));
    // The other slots stay enabled even without entries; only kFirst is expected to follow the
    // list.
    EXPECT_TRUE(Enabled(kFirst + 1));
    EXPECT_TRUE(Enabled(kLast));
    m_helper->AddFilename(L"/t/a.gpx");
    EXPECT_TRUE(Enabled(kFirst));
    m_helper->RemoveFilename(L"/t/a.gpx");
    EXPECT_FALSE(Enabled(kFirst));
    EXPECT_EQ(m_helper->GetBaseId(), kFirst);
}

TEST_F(MruHelperTest, AMenuBuiltByTheCommandBarsListsTheStoredEntries)
{
    RegistryKey key(L"MRU\\Tracks", RegistryKey::CurrentUserApp, true);
    key.WriteString(L"File1", MakeFile(L"a.gpx"));
    key.WriteString(L"File2", MakeFile(L"b.gpx"));
    // Built after the values are written, so that the new helper starts with File1 and File2 as
    // its slots.
    m_helper.reset(new MruHelper(kFirst, kLast, L"Tracks", &m_router));
    m_helper->SetCallback([this](const std::wstring& path) { m_opened.push_back(path); });
    RegisterMruResources();
    // The menu holds a single command, kFirst with an empty text, in whose place the stored
    // entries appear.
    ResourceTable::RegisterMenu(63195,
                                {MenuItem::Popup(L"&File", {MenuItem::Command(kFirst, L"")})});
    QMainWindow frame;
    auto* bars = new CommandBars(&frame, &m_router);
    bars->LoadMenuBar(63195);
    auto* menu = frame.findChild<QMenu*>();
    // Two stored files give two actions. The assertion also guards the indexing below.
    ASSERT_TRUE(UiTest::WaitFor([menu] { return menu->actions().size() == 2; }));
    EXPECT_EQ(menu->actions()[0]->objectName(), WidgetIds::CommandName(kFirst));
    EXPECT_EQ(menu->actions()[1]->objectName(), WidgetIds::CommandName(kFirst + 1));
    // The second action carries kFirst + 1, which opens File2.
    menu->actions()[1]->trigger();
    EXPECT_EQ(m_opened, std::vector<std::wstring>{m_files + L"/b.gpx"});
}

}  // namespace
