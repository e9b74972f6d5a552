/*
 * Builds an HTML page of keyboard shortcuts in two stages. Load collects menus, accelerators and
 * pane keys from the resource table into Sources, and Render turns any such Sources into text
 * without touching the resources itself. Render writes the main window's section first and then
 * one for each pane; both kinds come from walking menu trees into rows, which SectionHtml escapes
 * and sets in a table.
 */
#include "app/shell/frame/ShortcutPage.h"

#include <algorithm>

#include "app/mapview/mouse/PointMenu.h"
#include "app/shell/points/PointListMenu.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/tracklist/TrkListMenu.h"
#include "baseui/ResourceTable.h"
#include "core/String.h"

namespace ShortcutPage {
namespace {

struct Row
{
    std::wstring keys;
    std::wstring action;
};

struct Section
{
    std::wstring heading;
    std::vector<Row> rows;
};

std::wstring Join(const std::vector<std::wstring>& parts)
{
    std::wstring text;
    for (const std::wstring& part : parts)
        text += (text.empty() ? L"" : L", ") + part;
    return text;
}

// Gives all the keys of the command in table order, so a command with two accelerators yields two
// entries for Join.
std::vector<std::wstring> KeysOf(const AcceleratorTable& table, unsigned command)
{
    std::vector<std::wstring> keys;
    for (const Accelerator& accelerator : table) {
        if (accelerator.command == command)
            keys.push_back(accelerator.keys);
    }
    return keys;
}

// The menu's commands with keys, "File > Open..." for a command under a popup (or the
// command's key action); the ids of every command the menu holds go to listed.
void AddMenuRows(const MenuItems& menu, const std::wstring& path, const Sources& sources,
                 std::vector<Row>& rows, std::vector<unsigned>& listed)
{
    for (const MenuItem& item : menu) {
        const std::wstring label = path + MenuLabel(item.text);
        if (item.kind == MenuItem::Kind::Popup) {
            // The path grows with each level: "File" passes "File > " down, and "Open..." inside
            // it becomes "File > Open...".
            AddMenuRows(item.items, label + L" > ", sources, rows, listed);
        } else if (item.kind == MenuItem::Kind::Command) {
            // Listed even when no keys are found, so that MainWindow leaves out every command the
            // menu holds.
            listed.push_back(item.id);
            std::wstring keys = MenuKeys(item.text);
            // The keys written in the menu text win; the accelerator table fills in when the text
            // has none. A command with neither gets no row.
            if (keys.empty())
                keys = Join(KeysOf(sources.accelerators, item.id));
            const std::wstring action =
                sources.keyAction ? sources.keyAction(keys) : std::wstring();
            if (!keys.empty())
                rows.push_back({keys, action.empty() ? label : action});
        }
    }
}

Section MainWindow(const Sources& sources)
{
    Section section{L"Main window", {}};
    std::vector<unsigned> listed;
    AddMenuRows(sources.menu, L"", sources, section.rows, listed);
    for (const Accelerator& accelerator : sources.accelerators) {
        if (std::find(listed.begin(), listed.end(), accelerator.command) != listed.end())
            continue;
        // Listing the command here keeps its second accelerator from making another row: Ctrl+A
        // and F3 for one command give the single row "Ctrl+A, F3".
        listed.push_back(accelerator.command);
        // Without a description function the row still appears, with an empty action.
        const std::wstring text =
            sources.commandText ? sources.commandText(accelerator.command) : std::wstring();
        section.rows.push_back({Join(KeysOf(sources.accelerators, accelerator.command)), text});
    }
    return section;
}

// Compares with each key of a row by itself, not with the joined text the page shows, so "Del" is
// found in a row that holds "Del" and "Ctrl+D".
bool PaneHasKeys(const Pane& pane, const std::wstring& keys)
{
    for (const PaneKey& row : pane.keys) {
        for (const std::wstring& key : row.keys) {
            if (SameKeys(key, keys))
                return true;
        }
    }
    return false;
}

// The pane's own keys, then the keys its context menu shows that the pane table does not name.
void AddPaneMenuRows(const MenuItems& menu, const Pane& pane, std::vector<Row>& rows)
{
    for (const MenuItem& item : menu) {
        // A popup adds the rows of its entries at this point and none of its own, since the test
        // below takes commands alone. The rows carry no menu path, unlike those of the main
        // window.
        if (item.kind == MenuItem::Kind::Popup)
            AddPaneMenuRows(item.items, pane, rows);
        const std::wstring keys = MenuKeys(item.text);
        if (item.kind == MenuItem::Kind::Command && !keys.empty() && !PaneHasKeys(pane, keys))
            rows.push_back({keys, MenuLabel(item.text)});
    }
}

Section PaneSection(const Pane& pane)
{
    Section section{pane.title + L" pane", {}};
    for (const PaneKey& row : pane.keys)
        section.rows.push_back({Join(row.keys), row.action});
    // Runs after the pane's own keys, so where both name the same keys the pane table's wording is
    // the one on the page.
    AddPaneMenuRows(pane.menu, pane, section.rows);
    return section;
}

// Works character by character on the input, so the "&" of an entity just written is not escaped
// again: "a<b" becomes "a&lt;b". Text must pass through here exactly once.
std::wstring Escape(const std::wstring& text)
{
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
            case L'&':
                escaped += L"&amp;";
                break;
            case L'<':
                escaped += L"&lt;";
                break;
            case L'>':
                escaped += L"&gt;";
                break;
            case L'"':
                escaped += L"&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Headings and cells arrive as plain text and are escaped here, so callers must not escape them
// beforehand.
std::wstring SectionHtml(const Section& section)
{
    std::wstring html = L"<h2>" + Escape(section.heading) + L"</h2>\n";
    html += L"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
    html += L"<tr><th align=\"left\">Keys</th><th align=\"left\">Action</th></tr>\n";
    for (const Row& row : section.rows) {
        html += L"<tr><td><b>" + Escape(row.keys) + L"</b></td><td>" + Escape(row.action) +
                L"</td></tr>\n";
    }
    return html + L"</table>\n";
}

std::wstring LoadCommandText(unsigned id)
{
    const std::wstring text = ResourceTable::LoadString(id);
    // Keeps the text before the first line break. Without a break, find gives npos and substr
    // returns the whole string.
    return text.substr(0, text.find(L'\n'));
}

Pane LoadPane(unsigned title, unsigned menu)
{
    Pane pane;
    pane.title = ResourceTable::LoadString(title);
    ResourceTable::LoadMenu(menu, pane.menu);
    // The key table covers several panes; the resource id of the title selects the rows of this
    // one, which keep their table order.
    for (const PaneKey& row : GetPaneKeys()) {
        if (row.pane == title)
            pane.keys.push_back(row);
    }
    return pane;
}

}  // namespace

std::wstring MenuLabel(const std::wstring& text)
{
    // The keys after the tab are cut off first, so an "&" among them plays no part in the label.
    const std::wstring shown = text.substr(0, text.find(L'\t'));
    std::wstring label;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Skips the marker and takes the next character as it is, so "Save && E&xit" becomes "Save
        // & Exit". A lone "&" at the very end has nothing to mark and stays.
        if (shown[i] == L'&' && i + 1 < shown.size())
            ++i;
        label += shown[i];
    }
    return label;
}

std::wstring MenuKeys(const std::wstring& text)
{
    const size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

// Blanks are dropped from both sides, but case and the order of the keys still count:
// "Ctrl+Shift+A" differs from "Shift+Ctrl+A".
bool SameKeys(const std::wstring& a, const std::wstring& b)
{
    const auto compact = [](std::wstring text) {
        text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
        return text;
    };
    return compact(a) == compact(b);
}

Sources Load()
{
    using namespace ShellId;
    Sources sources;
    sources.program = ResourceTable::LoadString(TITLE);
    ResourceTable::LoadMenu(MAIN_MENU, sources.menu);
    ResourceTable::LoadAccelerators(ACCELERATORS, sources.accelerators);
    sources.commandText = &LoadCommandText;
    // F1 alone gets a wording of its own; for other keys the empty result makes AddMenuRows use
    // the menu path.
    sources.keyAction = [](const std::wstring& keys) {
        return keys == L"F1" ? ResourceTable::LoadString(HELP_KEY_ACTION) : std::wstring();
    };
    // The order here is the order of the pane sections on the page.
    sources.panes = {LoadPane(TRACK_VIEW_TITLE, PointMenu::MENU),
                     LoadPane(TRACKS_TITLE, TrkListMenu::CONTEXT_MENU),
                     LoadPane(POINTS_TITLE, PointListMenu::CONTEXT_MENU)};
    return sources;
}

std::string Render(const Sources& sources)
{
    // Escaped once and used for both the title and the top heading.
    const std::wstring title = Escape(sources.program + L" keyboard shortcuts");
    std::wstring html = L"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                        title + L"</title>\n</head>\n<body>\n<h1>" + title + L"</h1>\n";
    html += SectionHtml(MainWindow(sources));
    for (const Pane& pane : sources.panes)
        html += SectionHtml(PaneSection(pane));
    // The conversion has to agree with the charset named in the page's head.
    return String::WideToUtf8(html + L"</body>\n</html>\n");
}

}  // namespace ShortcutPage
