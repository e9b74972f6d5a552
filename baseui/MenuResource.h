#pragma once

#include <string>
#include <vector>

// What the resource table holds besides strings: menus, accelerator tables and toolbar button
// lists, each under a resource id. Plain data, free of any widget, so tools and tests can
// read them without a QApplication.

// One entry of a menu: a command, a separator or a popup with entries of its own.
struct MenuItem
{
    enum class Kind
    {
        Command,
        Separator,
        Popup
    };

    Kind kind = Kind::Separator;
    unsigned id = 0;    // the command id (Command only)
    std::wstring text;  // "&Open track...\tCtrl+O": "&" marks the mnemonic, the part after
                        // the tab is the shortcut shown at the right (Command and Popup)
    std::vector<MenuItem> items;  // Popup only

    static MenuItem Command(unsigned id, const std::wstring& text);
    static MenuItem Separator();
    static MenuItem Popup(const std::wstring& text, std::vector<MenuItem> items);

    bool operator==(const MenuItem& other) const;
    bool operator!=(const MenuItem& other) const { return !(*this == other); }
};

// A menu resource: its top-level entries. A menu bar's entries are popups; a context menu's
// entries are the commands it shows.
typedef std::vector<MenuItem> MenuItems;

// One key of an accelerator table: keys in Qt's portable text ("Ctrl+B", "Del", "F5").
struct Accelerator
{
    std::wstring keys;
    unsigned command = 0;
};
typedef std::vector<Accelerator> AcceleratorTable;

// The buttons of a toolbar resource in order, command ids with 0 for a separator.
typedef std::vector<unsigned> ToolBarButtons;

// The icon of a command: the desktop icon theme's of that freedesktop name when the theme has
// one (empty: none fits), else the program's own file, a path in the program folder.
struct CommandIcon
{
    unsigned command = 0;
    std::wstring themeName;
    std::wstring file;
};
