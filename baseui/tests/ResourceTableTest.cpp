/*
 * Checks lookup by numeric id for strings, menus, accelerators and toolbars, and the conversion of
 * menu texts and stored colours. Registered entries are the base, and an overlay with translations
 * takes precedence over them until it is cleared. Nothing here unregisters an entry, so the tests
 * keep to ids of their own.
 */
#include <string>

#include <gtest/gtest.h>
#include <QAction>

#include "baseui/ActionText.h"
#include "baseui/ColorRef.h"
#include "baseui/ResourceTable.h"
#include "core/String.h"

TEST(ResourceTable, StringsLiveInTheCoreTableUnderTheOverlay)
{
    ResourceTable::RegisterStrings({{63070, L"Tracks"}, {63071, L"Points"}});
    // Read through String and not ResourceTable, which shows that both reach the same registered
    // text.
    EXPECT_EQ(String::LoadFromResource(63070, nullptr), L"Tracks");
    ResourceOverlay overlay;
    overlay.strings[63070] = L"Spuren";
    overlay.strings[63071] = L"";
    overlay.menus[63072] = {MenuItem::Command(1, L"&Eins")};
    ResourceTable::SetOverlay(overlay);
    EXPECT_EQ(ResourceTable::LoadString(63070), L"Spuren");
    EXPECT_EQ(ResourceTable::LoadString(63071), L"Points") << "an empty translation falls back";
    MenuItems menu;
    EXPECT_TRUE(ResourceTable::LoadMenu(63072, menu)) << "a menu only the translation has";
    // Without this the translations would still be in force for tests that run later in the same
    // process.
    ResourceTable::ClearOverlay();
    EXPECT_EQ(ResourceTable::LoadString(63070), L"Tracks");
    // This menu came from the overlay alone, so it goes away with it, while the string falls back
    // to its registered text.
    EXPECT_FALSE(ResourceTable::LoadMenu(63072, menu));
    EXPECT_EQ(ResourceTable::LoadString(63079), L"");
}

TEST(ResourceTable, MenusAcceleratorsAndToolbarsById)
{
    const MenuItems menu = {MenuItem::Popup(
        L"&Track", {MenuItem::Command(33003, L"Re&build...\tCtrl+B"), MenuItem::Separator()})};
    // The same id is used for a menu, an accelerator table and a toolbar, so the three kinds must
    // not overwrite each other.
    ResourceTable::RegisterMenu(63073, menu);
    ResourceTable::RegisterAccelerators(63073, {{L"Ctrl+B", 33003}, {L"Ctrl+J", 33004}});
    ResourceTable::RegisterToolBar(63073, {33003, 0, 33004});
    MenuItems readMenu;
    AcceleratorTable keys;
    ToolBarButtons buttons;
    ASSERT_TRUE(ResourceTable::LoadMenu(63073, readMenu));
    EXPECT_EQ(readMenu, menu);
    ASSERT_TRUE(ResourceTable::LoadAccelerators(63073, keys));
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].command, 33004u);
    ASSERT_TRUE(ResourceTable::LoadToolBar(63073, buttons));
    EXPECT_EQ(buttons, (ToolBarButtons{33003, 0, 33004}));
    EXPECT_EQ(ResourceTable::GetAllAccelerators().count(63073), 1u);
    // A failed load must leave the output argument alone, so buttons still holds the three entries
    // read above.
    EXPECT_FALSE(ResourceTable::LoadToolBar(63074, buttons));
    EXPECT_EQ(buttons.size(), 3u) << "untouched";
}

TEST(ActionText, ToolbarTextsDropMarksEllipsisAndShortcut)
{
    struct Row
    {
        const char* menu;
        const char* toolbar;
    } rows[] = {
        {"&Open track...\tCtrl+O", "Open track"},
        {"Save &all", "Save all"},
        {"Fish && chips", "Fish & chips"},
        {"Plain", "Plain"},
        {"", ""},
    };
    // In the first row the tab and the shortcut after it go, then the three dots, then the mark
    // before O. A doubled ampersand stands for a real one and is kept once.
    for (const Row& row : rows)
        EXPECT_EQ(ActionText::ToolBarText(row.menu), row.toolbar) << row.menu;
}

// A stored colour has red in its lowest byte, then green, then blue: 7586559 is 0x73C2FF, so red
// is 255, green 194 and blue 115. ARGB has red and blue the other way round. The top byte of a
// stored colour is ignored, so 0xAB123456 comes back from both conversions as 0x123456.
TEST(ColorRef, StoredColoursConvertBothWays)
{
    struct Row
    {
        ColorRef stored;
        int red;
        int green;
        int blue;
        std::uint32_t argb;
    } rows[] = {
        {0x000000FF, 255, 0, 0, 0xFFFF0000},        {0x00FF0000, 0, 0, 255, 0xFF0000FF},
        {7586559, 255, 194, 115, 0xFFFFC273},       {6052956, 92, 92, 92, 0xFF5C5C5C},
        {0xAB123456, 0x56, 0x34, 0x12, 0xFF563412},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ColorRefs::Red(row.stored), row.red);
        EXPECT_EQ(ColorRefs::Green(row.stored), row.green);
        EXPECT_EQ(ColorRefs::Blue(row.stored), row.blue);
        EXPECT_EQ(ColorRefs::ToArgb(row.stored), row.argb);
        EXPECT_EQ(ColorRefs::FromArgb(row.argb), row.stored & 0xFFFFFF);
        EXPECT_EQ(ColorRefs::ToQColor(row.stored), QColor(row.red, row.green, row.blue));
        EXPECT_EQ(ColorRefs::FromQColor(QColor(row.red, row.green, row.blue)),
                  row.stored & 0xFFFFFF);
    }
    // The optional second argument becomes the alpha byte, which is 0xFF when it is left out.
    EXPECT_EQ(ColorRefs::ToArgb(0x000000FF, 0x40), 0x40FF0000u);
    EXPECT_EQ(ColorRefs::Make(255, 194, 115), 7586559u);
}
