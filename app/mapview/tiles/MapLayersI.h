#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "app/mapview/tiles/MapLayerParams.h"

// The catalogue of map layers. Layer ids are 101 plus the index of the layer's path in the
// list file; a layer that does not load leaves a gap in the ids but not in the positions.
class MapLayersI
{
public:
    virtual ~MapLayersI() = default;
    virtual int GetCount() const = 0;
    // In list order.
    virtual std::vector<int> GetIds() const = 0;
    // -1 outside [0, count).
    virtual int GetIdAt(int position) const = 0;
    // -1 when the id is not listed.
    virtual int GetPosition(int id) const = 0;
    // The smallest id of a layer with exactly this GUID, or -1.
    virtual int FindByGuid(const std::wstring& guid) const = 0;
    // Null for an unknown or failed layer.
    virtual boost::shared_ptr<MapLayerParamsI> GetParams(int id) = 0;
};
