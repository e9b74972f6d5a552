/*
 * Holds the process-wide tables of menus, accelerators, toolbars and command icons by id, with an
 * overlay that takes precedence for strings and menus. Registered strings go to String instead;
 * only overlay strings live here. One mutex guards the tables, and loads copy the entry out under
 * it, so callers hold no reference into a map.
 */
#include "baseui/ResourceTable.h"

#include <mutex>
#include <utility>

#include "core/String.h"

namespace {

struct Tables
{
    std::mutex mutex;
    std::map<unsigned, MenuItems> menus;
    std::map<unsigned, AcceleratorTable> accelerators;
    std::map<unsigned, ToolBarButtons> toolBars;
    std::map<unsigned, CommandIcon> icons;
    ResourceOverlay overlay;
};

// Created on the first call, so registering during static initialisation works whatever the order
// of the source files.
Tables& TheTables()
{
    static Tables tables;
    return tables;
}

// Leaves value untouched when the id is missing, which lets LoadMenu try a second map. The caller
// must hold the mutex.
template <class Value>
bool Find(const std::map<unsigned, Value>& map, unsigned id, Value& value)
{
    const auto it = map.find(id);
    if (it == map.end())
        return false;
    value = it->second;
    return true;
}

}  // namespace

void ResourceTable::RegisterString(unsigned id, const std::wstring& text)
{
    String::RegisterResourceString(nullptr, static_cast<int>(id), text);
}

void ResourceTable::RegisterStrings(std::initializer_list<StringRow> rows)
{
    for (const StringRow& row : rows)
        RegisterString(row.id, row.text);
}

void ResourceTable::RegisterMenu(unsigned id, MenuItems menu)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    tables.menus[id] = std::move(menu);
}

void ResourceTable::RegisterAccelerators(unsigned id, AcceleratorTable table)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    tables.accelerators[id] = std::move(table);
}

void ResourceTable::RegisterToolBar(unsigned id, ToolBarButtons buttons)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    tables.toolBars[id] = std::move(buttons);
}

void ResourceTable::RegisterCommandIcons(std::initializer_list<CommandIcon> icons)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    // The command is the key, so a later icon for the same command replaces the earlier one.
    for (const CommandIcon& icon : icons)
        tables.icons[icon.command] = icon;
}

std::wstring ResourceTable::LoadString(unsigned id)
{
    {
        // The inner block ends the lock before String is asked. An empty overlay text counts as
        // missing and falls through to String.
        Tables& tables = TheTables();
        std::lock_guard<std::mutex> lock(tables.mutex);
        const auto it = tables.overlay.strings.find(id);
        if (it != tables.overlay.strings.end() && !it->second.empty())
            return it->second;
    }
    return String::LoadFromResource(static_cast<int>(id), nullptr);
}

bool ResourceTable::LoadMenu(unsigned id, MenuItems& menu)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    // An overlay menu replaces the registered one whole, even when it is empty; the two are not
    // merged.
    return Find(tables.overlay.menus, id, menu) || Find(tables.menus, id, menu);
}

bool ResourceTable::LoadAccelerators(unsigned id, AcceleratorTable& table)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    return Find(tables.accelerators, id, table);
}

bool ResourceTable::LoadToolBar(unsigned id, ToolBarButtons& buttons)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    return Find(tables.toolBars, id, buttons);
}

bool ResourceTable::LoadCommandIcon(unsigned command, CommandIcon& icon)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    return Find(tables.icons, command, icon);
}

std::map<unsigned, AcceleratorTable> ResourceTable::GetAllAccelerators()
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    // The copy is a snapshot; later registrations do not show in it.
    return tables.accelerators;
}

// Replaces the previous overlay as a whole; strings and menus absent from the new one come from
// the registered ones again.
void ResourceTable::SetOverlay(ResourceOverlay overlay)
{
    Tables& tables = TheTables();
    std::lock_guard<std::mutex> lock(tables.mutex);
    tables.overlay = std::move(overlay);
}

void ResourceTable::ClearOverlay()
{
    // SetOverlay takes the lock itself and std::mutex is not recursive, so it must not be held
    // here.
    SetOverlay(ResourceOverlay());
}
