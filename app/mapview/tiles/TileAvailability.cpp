/*
 * Decides whether the view has to report its tiles as unavailable. It lists the tiles the view
 * wants, looks for each in the image cache with the same fallback depth as the drawing, and only
 * then consults the downloader's failed keys. Nothing here requests a download.
 */
#include "app/mapview/tiles/TileAvailability.h"

#include <algorithm>

#include "app/mapview/tiles/MapDownloader.h"
#include "app/mapview/tiles/MapLayersI.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/view/CoordTransformI.h"

TileGeoBox VisibleTileBox(const CoordTransformI& transform)
{
    const ClientRect& client = transform.GetClientRect();
    const GeoPoint northWest = transform.PixelToGeo({client[0], client[1]});
    const GeoPoint southEast = transform.PixelToGeo({client[2], client[3]});
    // Clamping keeps a view that reaches past the map's edge from asking for tiles beyond it.
    return {std::max(northWest.first, -180.0), std::min(northWest.second, 86.0),
            std::min(southEast.first, 180.0), std::max(southEast.second, -86.0)};
}

namespace {

// The tile's own image or one the drawing borrows from a coarser zoom is decoded.
bool PictureOnHand(MapTileLayer& tiles, MapTile tile, int minZoom)
{
    // Tile (5, 3) at zoom 3 is tried as (2, 1), (1, 0) and (0, 0) at zooms 2, 1 and 0. A hit also
    // renews that image in the cache's usage order.
    for (int step = 0; step <= TILE_FALLBACK_STEPS && tile.zoom >= minZoom; ++step) {
        if (tiles.GetImageCache().Find(tile))
            return true;
        // A minimum zoom below 0 would not stop the loop here.
        if (tile.zoom == 0)
            break;
        tile.x /= 2;
        tile.y /= 2;
        --tile.zoom;
    }
    return false;
}

}  // namespace

bool TilesUnavailable(MapTileLayer& tiles, int layerId)
{
    const CoordTransformI* transform = tiles.GetTransform();
    const boost::shared_ptr<MapLayerParamsI> params = tiles.GetLayers().GetParams(layerId);
    const boost::shared_ptr<MapLayerCoverageI> coverage = params ? params->GetCoverage() : nullptr;
    if (!transform || !coverage)
        return false;
    const int zoom = coverage->GetZoom(transform->GetScale());
    const int minZoom = coverage->GetMinZoom();
    std::vector<MapTile> wanted;
    for (const TileIndex& index : coverage->GetTiles(VisibleTileBox(*transform), zoom)) {
        const MapTile tile{index.x, index.y, index.zoom, layerId};
        // One picture on hand settles the answer, without taking the lock.
        if (PictureOnHand(tiles, tile, minZoom))
            return false;
        wanted.push_back(tile);
    }
    MapDownloaderData& data = *tiles.GetDownloader().GetData();
    boost::lock_guard<boost::mutex> lock(data.mutex);
    // With no tiles wanted this gives false.
    return std::any_of(wanted.begin(), wanted.end(), [&data](const MapTile& tile) {
        return data.failedKeys.count(MakeTileKey(tile)) != 0;
    });
}
