#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "baseui/MenuResource.h"

// A translation laid over the compiled-in resources: texts and whole menus by id.
struct ResourceOverlay
{
    std::map<unsigned, std::wstring> strings;
    std::map<unsigned, MenuItems> menus;
};

// The compiled-in resources of the program and of its UI libraries, by id: strings (kept in
// the core's string table, module null), menus, accelerator tables, toolbar button lists and
// the commands' icons.
// Each folder fills its part with one Register...Resources() call at start-up (for example
// RegisterBaseUiResources()); registering an id again replaces its entry.
//
// A loaded translation (SetOverlay) replaces single strings and whole menus; what it does not
// name, and a string it leaves empty, stays in English. Accelerators, toolbars and icons are
// not translated.
//
// Safe from any thread: workers load texts for their messages.
class ResourceTable
{
public:
    struct StringRow
    {
        unsigned id;
        const wchar_t* text;
    };

    static void RegisterString(unsigned id, const std::wstring& text);
    static void RegisterStrings(std::initializer_list<StringRow> rows);
    static void RegisterMenu(unsigned id, MenuItems menu);
    static void RegisterAccelerators(unsigned id, AcceleratorTable table);
    static void RegisterToolBar(unsigned id, ToolBarButtons buttons);
    static void RegisterCommandIcons(std::initializer_list<CommandIcon> icons);

    // The text of the id, translated when the overlay has it; empty when the id is unknown.
    static std::wstring LoadString(unsigned id);
    // The menu of the id, the overlay's when it has one; false (menu untouched) when unknown.
    static bool LoadMenu(unsigned id, MenuItems& menu);
    static bool LoadAccelerators(unsigned id, AcceleratorTable& table);
    static bool LoadToolBar(unsigned id, ToolBarButtons& buttons);
    // False (icon untouched) for a command without an icon.
    static bool LoadCommandIcon(unsigned command, CommandIcon& icon);
    // Every registered accelerator table by id (for a page of the shortcuts).
    static std::map<unsigned, AcceleratorTable> GetAllAccelerators();

    // Installs a translation in place of the current one; ClearOverlay goes back to English.
    static void SetOverlay(ResourceOverlay overlay);
    static void ClearOverlay();

    ResourceTable() = delete;
};
