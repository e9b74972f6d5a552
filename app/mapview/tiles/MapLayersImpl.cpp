/*
 * Builds the catalogue of map layers from a list of layer files and answers lookups by id,
 * position and GUID. Both constructors end in AddLayers, which reads the files one after the
 * other. The entries are keyed by id, while a separate vector holds the ids of the loaded layers
 * in list order and so defines the positions.
 */
#include "app/mapview/tiles/MapLayersImpl.h"

#include <algorithm>

#include "app/mapview/palettes/DataListFile.h"
#include "app/mapview/tiles/MapLayerReader.h"
#include "core/Dir.h"
#include "core/Singleton.h"

namespace {

// A static inside a function is created on first use, so the path can be set before the catalogue
// exists.
std::wstring& ListFileOverride()
{
    static std::wstring path;
    return path;
}

}  // namespace

MapLayersImpl::MapLayersImpl()
{
    const std::wstring& listPath = ListFileOverride();
    if (!listPath.empty()) {
        const size_t slash = listPath.find_last_of(L'/');
        // The slash is kept: "a/b/list.xml" gives "a/b/", and a bare file name gives an empty
        // folder.
        const std::wstring folder =
            slash == std::wstring::npos ? L"" : listPath.substr(0, slash + 1);
        AddLayers(ReadListFile(listPath, folder));
        return;
    }
    const std::wstring folder = Dir::GetDataFilesDir() + L"Maps/";
    AddLayers(ReadListFile(folder + L"DefaultLayers.xml", folder));
}

void MapLayersImpl::UseListFile(const std::wstring& listPath)
{
    ListFileOverride() = listPath;
}

MapLayersImpl::MapLayersImpl(const std::vector<std::wstring>& paths)
{
    AddLayers(paths);
}

void MapLayersImpl::AddLayers(const std::vector<std::wstring>& paths)
{
    int index = 0;
    for (const std::wstring& path : paths) {
        if (path.empty())
            continue;
        // Counts loaded layers only, so files that fail do not use up the limit.
        if (GetCount() >= MAX_COUNT)
            break;
        // The index advances for a file that fails but not for an empty path. Of the paths A,
        // empty, B and C with B failing, A gets id 101 and C gets 103, at positions 0 and 1.
        const int id = FIRST_ID + index++;
        // The entry is created first and loaded in place; a failed one is erased again, which
        // makes its id unknown to the lookups.
        MapLayerEntry& entry = m_entries[id];
        entry.path = path;
        if (LoadEntry(entry))
            m_ids.push_back(id);
        else
            m_entries.erase(id);
    }
}

bool MapLayersImpl::LoadEntry(MapLayerEntry& entry)
{
    if (entry.loaded)
        return false;
    MapLayerReader reader;
    entry.params = reader.Read(entry.path);
    entry.loaded = true;
    if (!entry.params)
        entry.errorText = reader.GetErrorText();
    return entry.params != nullptr;
}

int MapLayersImpl::GetIdAt(int position) const
{
    if (position < 0 || position >= GetCount())
        return -1;
    return m_ids[static_cast<size_t>(position)];
}

int MapLayersImpl::GetPosition(int id) const
{
    // A linear search is enough for a list of at most MAX_COUNT ids.
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
}

int MapLayersImpl::FindByGuid(const std::wstring& guid) const
{
    // The map is ordered by id, so the first match is the smallest id when layers share a GUID.
    for (const auto& entry : m_entries) {
        if (entry.second.params && entry.second.params->GetGuid() == guid)
            return entry.first;
    }
    return -1;
}

boost::shared_ptr<MapLayerParamsI> MapLayersImpl::GetParams(int id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return {};
    MapLayerEntry& entry = found->second;
    if (!entry.loaded && !LoadEntry(entry))
        return {};
    if (!entry.params || !entry.errorText.empty())
        return {};
    return entry.params;
}

std::vector<std::wstring> MapLayersImpl::ReadListFile(const std::wstring& listPath,
                                                      const std::wstring& layerFolder)
{
    return ReadDataListFile(listPath, "layers", "layer", layerFolder);
}

MapLayersI& GetMapLayers()
{
    return Singleton<MapLayersImpl>::Instance();
}
