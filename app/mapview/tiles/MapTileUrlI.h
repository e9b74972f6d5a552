#pragma once

#include <string>

#include "app/mapview/tiles/MapTile.h"

// Builds the URL of one tile. Held through a shared pointer.
class MapTileUrlI
{
public:
    virtual std::wstring BuildUrl(const MapTile& tile) const = 0;
    virtual ~MapTileUrlI() = default;
};

// Chooses one of a layer's server prefixes (for example "a", "b", "c") for each request.
class MapServerPrefixI
{
public:
    // The empty text when there are no prefixes.
    virtual std::wstring GetPrefix() const = 0;
    virtual ~MapServerPrefixI() = default;
};
