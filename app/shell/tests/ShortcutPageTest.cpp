// The keyboard-shortcut page: rendered from menus, accelerators and the panes' keys, and the
// checked-in page equal to the render.
#include "app/shell/frame/ShortcutPage.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/shell/startup/ShellResources.h"
#include "core/String.h"

using namespace ShortcutPage;

namespace {

// Checks the help page of keyboard shortcuts, from splitting a menu text into label and keys up to
// the finished HTML. Render takes a Sources value holding menus, accelerators, pane keys and two
// lookups for descriptions; one test fills it by hand, while the others get it from Load, which
// follows the registration of the program's resources. Section cuts one heading and its table out
// of a page so that a test can compare it exactly. The last test ties the page stored in the
// source tree to the current render.
std::wstring Section(const std::string& page, const std::wstring& heading)
{
    const std::wstring html = String::Utf8ToWide(page);
    const size_t start = html.find(L"<h2>" + heading + L"</h2>");
    if (start == std::wstring::npos)
        return L"";
    // The 8 is the length of the closing table tag, which keeps that tag in the compared text.
    return html.substr(start, html.find(L"</table>", start) + 8 - start);
}

const wchar_t* const kHead =
    L"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
    L"<tr><th align=\"left\">Keys</th><th align=\"left\">Action</th></tr>\n";

}  // namespace

TEST(ShortcutPage, MenuTextsSplitIntoLabelAndKeys)
{
    // The tab separates label from keys, and the keys keep their spacing. A single & marks a
    // mnemonic and disappears, && stands for one &, and an & with nothing after it stays.
    const struct
    {
        const wchar_t* text;
        const wchar_t* label;
        const wchar_t* keys;
    } rows[] = {
        {L"&Open...\tCtrl+O", L"Open...", L"Ctrl+O"},
        {L"&Delete\tShift + Del", L"Delete", L"Shift + Del"},
        {L"Fish && &Chips", L"Fish & Chips", L""},
        {L"Trailing &", L"Trailing &", L""},
        {L"", L"", L""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MenuLabel(row.text), row.label) << row.text;
        EXPECT_EQ(MenuKeys(row.text), row.keys) << row.text;
    }
    // Spaces do not count when keys are compared, but a missing modifier does.
    EXPECT_TRUE(SameKeys(L"Shift + Del", L"Shift+Del"));
    EXPECT_FALSE(SameKeys(L"Shift+Del", L"Del"));
}

TEST(ShortcutPage, RendersMenuKeysAcceleratorsAndPaneKeys)
{
    using M = MenuItem;
    Sources sources;
    sources.program = L"Prog";
    // Save shows no keys in its text but gets a row through its accelerator Ctrl+S, found by
    // command id 2. Quit has neither and is left out.
    sources.menu = {M::Popup(L"&File", {M::Command(1, L"&Open...\tCtrl+O"), M::Separator(),
                                        M::Command(2, L"&Save"), M::Command(4, L"&Quit")}),
                    M::Popup(L"&Help", {M::Command(5, L"&Keys\tF1")})};
    // Command 3 is in no menu, so its row follows those of the menus and its text comes from
    // commandText. Its two accelerators share one row.
    sources.accelerators = {{L"Ctrl+O", 1}, {L"Ctrl+S", 2}, {L"Ctrl+B", 3}, {L"Alt+B", 3}};
    sources.commandText = [](unsigned id) { return id == 3 ? L"Break <here>" : L"?"; };
    // A text from here replaces the menu path, as for Ctrl+S; an empty one leaves the path in
    // place, so Ctrl+O reads File > Open...
    sources.keyAction = [](const std::wstring& keys) {
        return keys == L"Ctrl+S" ? L"Save, or not" : L"";
    };
    // Keys from a pane's table come first, then those that just its menu has, found in submenus
    // too. Tidy appears without the name of its submenu, and Plain, having no keys, is left out.
    sources.panes = {
        {L"Map",
         {M::Command(10, L"Re&move\tDel"),
          M::Popup(L"&More", {M::Command(11, L"&Tidy\tCtrl + T"), M::Command(12, L"&Plain")})},
         {{0, {L"Del"}, L"Remove"}, {0, {L"PgUp", L"-"}, L"Zoom out"}}},
        {L"List", {}, {}},
    };
    const std::string page = Render(sources);

    EXPECT_NE(page.find("<title>Prog keyboard shortcuts</title>"), std::string::npos);
    EXPECT_EQ(Section(page, L"Main window"),
              std::wstring(L"<h2>Main window</h2>\n") + kHead +
                  L"<tr><td><b>Ctrl+O</b></td><td>File &gt; Open...</td></tr>\n"
                  L"<tr><td><b>Ctrl+S</b></td><td>Save, or not</td></tr>\n"
                  L"<tr><td><b>F1</b></td><td>Help &gt; Keys</td></tr>\n"
                  L"<tr><td><b>Ctrl+B, Alt+B</b></td><td>Break &lt;here&gt;</td></tr>\n"
                  L"</table>");
    // The menu's Del is the table's; the menu's other key is added.
    EXPECT_EQ(Section(page, L"Map pane"), std::wstring(L"<h2>Map pane</h2>\n") + kHead +
                                              L"<tr><td><b>Del</b></td><td>Remove</td></tr>\n"
                                              L"<tr><td><b>PgUp, -</b></td><td>Zoom out</td></tr>\n"
                                              L"<tr><td><b>Ctrl + T</b></td><td>Tidy</td></tr>\n"
                                              L"</table>");
    // A pane without keys still gets its heading and an empty table.
    EXPECT_EQ(Section(page, L"List pane"),
              std::wstring(L"<h2>List pane</h2>\n") + kHead + L"</table>");
}

TEST(ShortcutPage, KeysTheMenusShowAreKeysThatWork)
{
    RegisterProgramResources();
    const Sources sources = Load();
    // A main-menu key is an accelerator of its command.
    std::vector<MenuItems> menus = {sources.menu};
    while (!menus.empty()) {
        // A copy, because pop_back destroys the element and the pushes below may move the vector's
        // storage.
        const MenuItems menu = menus.back();
        menus.pop_back();
        for (const MenuItem& item : menu) {
            // Submenus are queued before the check for keys, since a popup has none of its own and
            // would be skipped with its contents. A plain command adds an empty list, which ends
            // at once.
            menus.push_back(item.items);
            const std::wstring keys = MenuKeys(item.text);
            if (keys.empty())
                continue;
            bool bound = false;
            for (const Accelerator& accelerator : sources.accelerators)
                bound |= accelerator.command == item.id && SameKeys(accelerator.keys, keys);
            EXPECT_TRUE(bound) << String::WideToUtf8(item.text);
        }
    }
    // Every command with keys has a description, and every pane lists keys of its own.
    for (const Accelerator& accelerator : sources.accelerators)
        EXPECT_FALSE(sources.commandText(accelerator.command).empty()) << accelerator.command;
    ASSERT_EQ(sources.panes.size(), 3u);
    for (const Pane& pane : sources.panes) {
        EXPECT_FALSE(pane.title.empty());
        EXPECT_FALSE(pane.keys.empty()) << String::WideToUtf8(pane.title);
    }
}

TEST(ShortcutPage, TheCheckedInPageIsTheRender)
{
    RegisterProgramResources();
    // Binary mode keeps line ends as they are, as the comparison is byte for byte.
    std::ifstream file(BRV_SOURCE_DIR "/data/Doc/Brenvolt_Shortcuts.html", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    std::stringstream checkedIn;
    checkedIn << file.rdbuf();
    EXPECT_EQ(checkedIn.str(), Render(Load()))
        << "the shortcuts changed: run `ninja -C build shortcut-page` and check in the page";
}
