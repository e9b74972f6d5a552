#pragma once

#include <array>
#include <tuple>

// One tile of one map layer; y counts rows from the north. Ordered by zoom, x, y, layer id,
// which keys the tile image cache.
struct MapTile
{
    int x = 0;
    int y = 0;
    int zoom = 0;
    int layerId = -1;

    bool operator<(const MapTile& other) const
    {
        return std::tie(zoom, x, y, layerId) <
               std::tie(other.zoom, other.x, other.y, other.layerId);
    }
    bool operator==(const MapTile& other) const
    {
        return std::tie(zoom, x, y, layerId) ==
               std::tie(other.zoom, other.x, other.y, other.layerId);
    }
};

// One entry of a tile list.
struct TileIndex
{
    int x = 0;
    int y = 0;
    int zoom = 0;

    bool operator==(const TileIndex& other) const
    {
        return x == other.x && y == other.y && zoom == other.zoom;
    }
};

// Degrees: west longitude, north latitude, east longitude, south latitude.
using TileGeoBox = std::array<double, 4>;
