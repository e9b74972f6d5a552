/*
 * Resolves the stored index and GUID to a layer of the catalogue and keeps id, GUID and index in
 * step. Load and both Select methods end in SetLayer, which alone takes over a layer, saves it and
 * calls the callback. The callback therefore also runs when the first read triggers Load.
 */
#include "app/mapview/trackview/CurrentMapLayer.h"

#include <utility>

#include "app/mapview/tiles/MapLayersImpl.h"

CurrentMapLayer::CurrentMapLayer(const std::wstring& section, boost::function<void()> onChange)
    : CurrentMapLayer(section, std::move(onChange), GetMapLayers())
{}

CurrentMapLayer::CurrentMapLayer(const std::wstring& section, boost::function<void()> onChange,
                                 MapLayersI& layers)
    : m_key(section, RegistryKey::CurrentUserApp, true),
      m_onChange(std::move(onChange)),
      m_layers(layers)
{}

void CurrentMapLayer::Load()
{
    // Set first: SetLayer, reached from below, calls Load again while this is false and would
    // recurse without end.
    m_loaded = true;
    if (m_layers.GetCount() == 0)
        return;
    m_guid = m_key.ReadString(L"GUID", L"");
    // Stored as a DWORD: -1 comes back as 0xFFFFFFFF and reads as -1 again.
    m_index = static_cast<int>(m_key.ReadDword(L"Index", 0xFFFFFFFFu));
    const int atIndex = m_layers.GetIdAt(m_index);
    const auto params = atIndex < 0 ? nullptr : m_layers.GetParams(atIndex);
    if (params && params->GetGuid() == m_guid)
        SetLayer(atIndex);
    else
        SelectByGuid(m_guid);
}

void CurrentMapLayer::SelectByGuid(const std::wstring& guid)
{
    const int id = m_layers.FindByGuid(guid);
    if (id == -1)
        SelectByIndex();
    else
        SetLayer(id);
}

void CurrentMapLayer::SelectByIndex()
{
    if (m_layers.GetCount() == 0) {
        // With an empty catalogue the choice is cleared in memory but not saved, so the stored one
        // survives.
        m_guid.clear();
        m_layerId = -1;
        m_index = -1;
        return;
    }
    if (m_index < 0 || m_index >= m_layers.GetCount())
        m_index = 0;
    SetLayer(m_layers.GetIdAt(m_index));
}

void CurrentMapLayer::SetLayer(int id)
{
    // Loading first keeps a later first read from replacing the new choice with the stored one.
    if (!m_loaded)
        Load();
    const auto params = m_layers.GetParams(id);
    if (!params)
        return;
    m_layerId = id;
    m_guid = params->GetGuid();
    m_index = m_layers.GetPosition(id);
    Save();
    if (m_onChange)
        m_onChange();
}

void CurrentMapLayer::Save()
{
    if (!m_guid.empty())
        m_key.WriteString(L"GUID", m_guid);
    if (m_index >= 0)
        m_key.WriteDword(L"Index", static_cast<unsigned>(m_index));
}

int CurrentMapLayer::GetLayerId()
{
    if (!m_loaded)
        Load();
    return m_layerId;
}
