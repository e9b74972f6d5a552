/*
 * Tests that a translation file overlays the English strings and menus registered in
 * ResourceTable, and that a failed switch leaves the current language alone. SetUp registers the
 * English resources and prepares the folder, a test writes its file and calls Switch, and TearDown
 * goes back to English. Translator is one instance for the whole process, so a language left
 * switched on would leak into the next test.
 */
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/ResourceTable.h"
#include "commonui/Translator.h"
#include "core/Dir.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"

namespace {

const unsigned kMenu = 63150;
const unsigned kContextMenu = 63151;
const unsigned kText = 63152;

// The overlay is checked against these resources: kText and kMenu have a counterpart in kGerman,
// kContextMenu has none.
void RegisterEnglish()
{
    ResourceTable::RegisterString(kText, L"Open");
    ResourceTable::RegisterMenu(
        kMenu,
        {MenuItem::Popup(L"&File", {MenuItem::Command(40001, L"&Open...\tCtrl+O"),
                                    MenuItem::Separator(), MenuItem::Command(40002, L"E&xit")})});
    ResourceTable::RegisterMenu(
        kContextMenu, {MenuItem::Command(1131, L"&Locate"),
                       MenuItem::Popup(L"Res&tructuring", {MenuItem::Command(1137, L"&Join")})});
}

// Translation files live in "Translations/" beside the test program; each test writes its
// own and removes it.
class TranslatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEnglish();
        // The process id keeps test programs that run at the same time from overwriting or
        // removing each other's file.
        m_name = L"test-" + std::to_wstring(getpid());
        std::filesystem::create_directories(Folder());
    }
    void TearDown() override
    {
        // A null file name selects no translation, which drops the overlay loaded by the test.
        Translator::GetInstance().SetLocale(9, L"", nullptr, false);
        std::remove(Path().c_str());
    }

    std::string Folder() const
    {
        // No separator is added here, so the data directory has to end with one.
        return String::WideToUtf8(Dir::GetDataFilesDir()) + "Translations";
    }
    std::string Path() const { return Folder() + "/" + String::WideToUtf8(m_name) + ".xml"; }
    void WriteTranslation(const std::string& bytes) const { TestFiles::Write(Path(), bytes); }
    bool Switch()
    {
        return Translator::GetInstance().SetLocale(0x0407, L"", m_name.c_str(), false);
    }

    std::wstring m_name;
};

// Leaves out the separator and item 40002 on purpose, to show whether a translated menu is merged
// with the English one or replaces it.
const char* const kGerman = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<resource>
  <string id="63152" value="Öffnen"/>
  <menu id="63150">
    <popup text="&amp;Datei">
      <item id="40001" text="Ö&amp;ffnen...\tStrg+O"/>
    </popup>
  </menu>
</resource>)xml";

}  // namespace

TEST_F(TranslatorTest, LoadMenuFillsUnroutedActionsCarryingTheirIds)
{
    QMenu menu;
    ASSERT_TRUE(Translator::LoadMenuW(menu, kContextMenu));
    auto* locate = menu.findChild<QAction*>("cmd-1131");
    auto* join = menu.findChild<QAction*>("cmd-1137");
    // The lookup goes through child objects at any depth, so it also finds the action inside the
    // submenu. Both pointers are dereferenced below, hence the assertion.
    ASSERT_TRUE(locate && join);
    EXPECT_EQ(locate->data().toUInt(), 1131u);
    EXPECT_EQ(locate->text(), "&Locate");
    EXPECT_EQ(join->data().toUInt(), 1137u);
    ASSERT_EQ(menu.actions().size(), 2);
    ASSERT_TRUE(menu.actions()[1]->menu());
    // value(0) gives null for an empty submenu, where indexing would be out of range.
    EXPECT_EQ(menu.actions()[1]->menu()->actions().value(0), join);

    QMenu untouched;
    // An unknown menu id returns false and adds nothing to the menu.
    EXPECT_FALSE(Translator::LoadMenuW(untouched, 63199));
    EXPECT_TRUE(untouched.actions().isEmpty());
}

TEST_F(TranslatorTest, AnOverlayChangesAStringAndAMenuUntilEnglishComesBack)
{
    WriteTranslation(kGerman);
    QMainWindow frame;
    MainFrameImpl router;
    // Declared last, so it is destroyed before the frame and router it points to.
    CommandBars bars(&frame, &router);

    ASSERT_TRUE(Switch());
    EXPECT_EQ(Translator::LoadStr(kText), L"\u00D6ffnen");
    ASSERT_TRUE(bars.LoadMenuBar(kMenu));
    auto* open = frame.findChild<QAction*>("cmd-40001");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), QString::fromUtf8("Ö&ffnen...\tStrg+O"));
    EXPECT_EQ(frame.findChild<QAction*>("cmd-40002"), nullptr) << "the menu is replaced whole";
    EXPECT_EQ(Translator::GetInstance().GetLocaleId(), 0x0407u);

    ASSERT_TRUE(Translator::GetInstance().SetLocale(9, L"", nullptr, false));
    EXPECT_EQ(Translator::LoadStr(kText), L"Open");
    ASSERT_TRUE(bars.LoadMenuBar(kMenu));
    // The pointer was fetched under the German menu and is not looked up again: loading the menu
    // once more must reuse the action, or this would read a stale one.
    EXPECT_EQ(open->text(), "&Open...\tCtrl+O") << "one action per id, renamed";
    EXPECT_NE(frame.findChild<QAction*>("cmd-40002"), nullptr);
}

TEST_F(TranslatorTest, AMissingOrBrokenTranslationChangesNothing)
{
    WriteTranslation(kGerman);
    ASSERT_TRUE(Switch());
    // The first text lacks its closing tag, the second has the wrong root element and the third is
    // empty. "Kaputt" comes before the error in the first, so it would show up if a file were
    // applied while still being parsed.
    const std::string broken[] = {
        "<resource><string id=\"63152\" value=\"Kaputt\"/>",
        "<strings><string id=\"63152\" value=\"Falsch\"/></strings>",
        "",
    };
    for (const std::string& bytes : broken) {
        WriteTranslation(bytes);
        EXPECT_FALSE(Translator::GetInstance().SetLocale(0x040C, L"", m_name.c_str(), false));
        // The file on disk has been overwritten by now, so the German text can only come from the
        // overlay already loaded.
        EXPECT_EQ(Translator::LoadStr(kText), L"\u00D6ffnen") << bytes;
        EXPECT_EQ(Translator::GetInstance().GetLocaleId(), 0x0407u);
    }
    EXPECT_FALSE(Translator::GetInstance().SetLocale(0x040C, L"", L"no-such-file", false));
    EXPECT_EQ(Translator::LoadStr(kText), L"\u00D6ffnen");
}

TEST_F(TranslatorTest, SetLocaleKeepsNumbersInTheCLocale)
{
    ASSERT_TRUE(Translator::GetInstance().SetLocale(0x0407, L"de_DE.UTF-8", nullptr, false));
    // A null second argument only queries the locale. With German number rules the text below
    // would be "2,5", which would upset code that writes or parses numbers with a decimal point.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
}
