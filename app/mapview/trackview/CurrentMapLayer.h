#pragma once

#include <string>

#include <boost/function.hpp>

#include "app/mapview/tiles/MapLayersI.h"
#include "core/RegistryKey.h"

// The user's choice of map layer, kept as "GUID" and "Index" in a settings section (the view
// settings' one). Load runs once, at the first reader or the first SetLayer: the stored index
// is taken when the layer there still has the stored GUID, else the layer with that GUID, else
// the first layer. Every change of layer is saved at once and reported through the callback.
// GUI thread only.
class CurrentMapLayer
{
public:
    // Over the process-wide catalogue.
    CurrentMapLayer(const std::wstring& section, boost::function<void()> onChange);
    CurrentMapLayer(const std::wstring& section, boost::function<void()> onChange,
                    MapLayersI& layers);
    CurrentMapLayer(const CurrentMapLayer&) = delete;
    CurrentMapLayer& operator=(const CurrentMapLayer&) = delete;

    void Load();
    void SelectByGuid(const std::wstring& guid);
    void SelectByIndex();
    // Nothing changes for an id without usable parameters.
    void SetLayer(int id);
    void Save();

    // -1 when no layer could be chosen.
    int GetLayerId();
    const std::wstring& GetGuid() const { return m_guid; }
    int GetIndex() const { return m_index; }

private:
    RegistryKey m_key;
    std::wstring m_guid;
    int m_layerId = -1;
    int m_index = -1;
    bool m_loaded = false;
    boost::function<void()> m_onChange;
    MapLayersI& m_layers;
};
