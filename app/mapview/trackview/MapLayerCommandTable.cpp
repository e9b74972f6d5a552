/*
 * Holds the pairs in one map created at first use; setting a command again replaces its layer.
 */
#include "app/mapview/trackview/MapLayerCommandTable.h"

#include <map>

namespace {

std::map<int, int>& Table()
{
    static std::map<int, int> table;
    return table;
}

}  // namespace

void MapLayerCommandTable::Set(int commandId, int layerId)
{
    Table()[commandId] = layerId;
}

int MapLayerCommandTable::Find(int commandId)
{
    const auto found = Table().find(commandId);
    return found == Table().end() ? -1 : found->second;
}
