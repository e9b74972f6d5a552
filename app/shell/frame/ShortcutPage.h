#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell/frame/PaneKeys.h"
#include "baseui/MenuResource.h"

// The keyboard-shortcut page, data/Doc/Brenvolt_Shortcuts.html: the main window's shortcuts
// (the main menu's "\t" texts and the accelerator table) and, pane by pane, the keys the panes
// handle themselves (PaneKeys) with the "\t" texts of their context menus. Rendered by the
// tool BrvShortcutPage; a test keeps the checked-in page equal to the render.
namespace ShortcutPage {

struct Pane
{
    std::wstring title;
    MenuItems menu;  // the pane's context menu
    std::vector<PaneKey> keys;
};

struct Sources
{
    std::wstring program;  // "Brenvolt"
    MenuItems menu;        // the main menu
    AcceleratorTable accelerators;
    // The description of a command that has keys but no menu entry.
    std::function<std::wstring(unsigned id)> commandText;
    // What the keys of a menu entry do where the entry may be hidden, in place of the menu
    // path; empty for the menu path.
    std::function<std::wstring(const std::wstring& keys)> keyAction;
    std::vector<Pane> panes;
};

// What the program's resource table and pane key table hold (RegisterProgramResources first).
Sources Load();

// The page as UTF-8 HTML.
std::string Render(const Sources& sources);

// "Open..." for "&Open...\tCtrl+O"; "&&" stays one "&".
std::wstring MenuLabel(const std::wstring& text);
// "Ctrl+O" for "&Open...\tCtrl+O"; empty without a tab.
std::wstring MenuKeys(const std::wstring& text);
// Keys compared without blanks: "Shift + Del" names "Shift+Del".
bool SameKeys(const std::wstring& a, const std::wstring& b);

}  // namespace ShortcutPage
