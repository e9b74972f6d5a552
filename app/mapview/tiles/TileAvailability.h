#pragma once

#include "app/mapview/tiles/MapTile.h"

class CoordTransformI;
class MapTileLayer;

// How many coarser zooms a missing tile may borrow its picture from.
const int TILE_FALLBACK_STEPS = 3;

// The part of the world the view shows, within the tiles' range (longitude -180..180, latitude
// -86..86).
TileGeoBox VisibleTileBox(const CoordTransformI& transform);

// True while the layer's tiles cannot be fetched: none of the tiles the view needs at its zoom
// is on hand, nor a coarser one that stands in for it, and fetching at least one of them failed.
// The downloader asks for a failed tile again only once the connection is back, so this holds until
// then or until the view moves to tiles it has. False without a transform or for a layer without
// coverage. GUI thread only.
bool TilesUnavailable(MapTileLayer& tiles, int layerId);
