#pragma once

#include <vector>

#include "app/mapview/tiles/MapTile.h"

// A layer's zoom range and its Web Mercator tile grid. Held through a shared pointer.
class MapLayerCoverageI
{
public:
    virtual ~MapLayerCoverageI() = default;
    // The zoom that fits a map scale in metres per pixel, within the layer's range.
    virtual int GetZoom(double metresPerPixel) const = 0;
    virtual int GetMinZoom() const = 0;
    virtual int GetMaxZoom() const = 0;
    virtual TileGeoBox GetTileBox(const TileIndex& tile) const = 0;
    // The tiles over the box, row by row from the north, west to east in each row; one column
    // and one row beyond the box in the east and south. Empty for a negative zoom.
    virtual std::vector<TileIndex> GetTiles(const TileGeoBox& box, int zoom) const = 0;
};
