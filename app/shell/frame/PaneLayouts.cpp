/*
 * Moves docking arrangements between the docking manager, a map in memory and the per-user
 * registry. Register has to run before Load or Save, because both look up the registry value name
 * it stores. Load goes from the registry through the docking manager into memory; Save writes what
 * memory holds, so a changed arrangement needs Capture first.
 */
#include "app/shell/frame/PaneLayouts.h"

#include <algorithm>

#include "baseui/DockingPaneManager.h"
#include "core/RegistryKey.h"

namespace {

const wchar_t* const kSection = L"Layout";

}  // namespace

PaneLayouts::PaneLayouts(DockingPaneManager& panes) : m_panes(panes) {}

void PaneLayouts::Register(int id, const std::wstring& name)
{
    m_names[id] = name;
    // When either copy exists neither is made, so registering an id again changes its name alone.
    // Id 3 keeps its default under 10003, so layout ids must stay below 10000.
    if (m_states.count(id) == 0 && m_states.count(id + kDefaultOffset) == 0) {
        const QByteArray state = m_panes.SaveState(kLayoutVersion);
        m_states[id] = state;
        m_states[id + kDefaultOffset] = state;
    }
    if (m_current < 0)
        m_current = id;
}

bool PaneLayouts::Load(int id)
{
    const auto name = m_names.find(id);
    if (name == m_names.end())
        return false;
    const RegistryKey key(kSection, RegistryKey::CurrentUserApp, false);
    const ByteArray bytes = key.ReadBinary(name->second);
    if (bytes.Size() == 0)
        return false;
    const QByteArray state(reinterpret_cast<const char*>(bytes.Addr()), bytes.Size());
    if (!m_panes.RestoreState(state, kLayoutVersion))
        return false;
    // Kept after the restore has succeeded, so a rejected value leaves the earlier state and
    // current id in place.
    m_states[id] = state;
    m_current = id;
    return true;
}

bool PaneLayouts::Apply(int id)
{
    const auto state = m_states.find(id);
    // Unlike Load, this leaves the current id alone.
    return state != m_states.end() && m_panes.RestoreState(state->second, kLayoutVersion);
}

void PaneLayouts::Capture(int id)
{
    m_states[id] = m_panes.SaveState(kLayoutVersion);
}

bool PaneLayouts::Save(int id) const
{
    const auto name = m_names.find(id);
    const auto state = m_states.find(id);
    if (name == m_names.end() || state == m_states.end())
        return false;
    ByteArray bytes(static_cast<int>(state->second.size()));
    std::copy(state->second.cbegin(), state->second.cend(), bytes.Addr());
    RegistryKey key(kSection, RegistryKey::CurrentUserApp, true);
    return key.WriteBinary(name->second, bytes);
}

void PaneLayouts::Clear()
{
    m_names.clear();
    m_states.clear();
    m_current = -1;
}

QByteArray PaneLayouts::GetState(int id) const
{
    const auto state = m_states.find(id);
    return state == m_states.end() ? QByteArray() : state->second;
}
