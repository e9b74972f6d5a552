#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/mapview/tiles/MapLayersI.h"

struct MapLayerEntry
{
    std::wstring path;
    boost::shared_ptr<MapLayerParams> params;
    bool loaded = false;
    std::wstring errorText;
};

// The layers named by "Maps/DefaultLayers.xml" of the data folder (or by a given list of
// paths), each read once, at construction. Used on the GUI thread only.
class MapLayersImpl : public MapLayersI
{
public:
    // Positions become command ids 33050 + position, which end at 33098.
    static constexpr int MAX_COUNT = 49;
    static constexpr int FIRST_ID = 101;

    // From the list file of the data folder, or the one `UseListFile` named; the process-wide
    // catalogue.
    MapLayersImpl();
    // From these layer file paths, in order (empty paths are skipped).
    explicit MapLayersImpl(const std::vector<std::wstring>& paths);

    int GetCount() const override { return static_cast<int>(m_ids.size()); }
    std::vector<int> GetIds() const override { return m_ids; }
    int GetIdAt(int position) const override;
    int GetPosition(int id) const override;
    int FindByGuid(const std::wstring& guid) const override;
    boost::shared_ptr<MapLayerParamsI> GetParams(int id) override;

    // The layer paths of a list file, made absolute against the folder (which ends with "/");
    // "\" separates folders like "/". Empty when the list does not load.
    static std::vector<std::wstring> ReadListFile(const std::wstring& listPath,
                                                  const std::wstring& layerFolder);

    // Makes the process-wide catalogue read this list file (its layer files beside it) instead
    // of the one in the data folder, so that window tests never reach the shipped servers. Only
    // before the catalogue is first used.
    static void UseListFile(const std::wstring& listPath);

private:
    void AddLayers(const std::vector<std::wstring>& paths);
    bool LoadEntry(MapLayerEntry& entry);

    std::map<int, MapLayerEntry> m_entries;
    std::vector<int> m_ids;
};

// The process-wide catalogue.
MapLayersI& GetMapLayers();
