// The map tiles of one frame, on the map drawing layer.
#include <algorithm>

#include <QPainter>

#include "app/mapview/tiles/MapLayersI.h"
#include "app/mapview/tiles/MapTileLayer.h"
#include "app/mapview/tiles/TileAvailability.h"
#include "app/mapview/view/CoordTransformI.h"
#include "app/mapview/view/DrawingLayers.h"

namespace {

// The side the fallback assumes for every tile image.
const int kTileSide = 256;

struct FoundImage
{
    // Owned by the cache; null when neither the tile nor a coarser one tried has an image.
    const QImage* image = nullptr;
    // Zoom levels between the tile and the one whose image was found, and that tile.
    int depth = 0;
    MapTile source;
};

// The tile's image or the first coarser one; at zoom 0 the same tile is asked again.
FoundImage FindImage(MapTileLayer& tiles, const MapTile& tile, int minZoom)
{
    FoundImage found{tiles.GetTileImage(tile), 0, tile};
    MapTile up = tile;
    for (int step = 0; !found.image && step < TILE_FALLBACK_STEPS; ++step) {
        if (up.zoom > 0) {
            up.x /= 2;
            up.y /= 2;
            --up.zoom;
        }
        // Below the layer's smallest zoom nothing is asked for; found then still holds the last
        // miss, with a null image.
        if (up.zoom < minZoom)
            break;
        // The depth is counted from the wanted tile, not from the previous step, because
        // SourceRect scales by it.
        found = FoundImage{tiles.GetTileImage(up), tile.zoom - up.zoom, up};
    }
    return found;
}

// The part of the found image that covers the tile, in image pixels. Needs a non-null image.
QRectF SourceRect(const FoundImage& found, const MapTile& tile)
{
    if (found.depth == 0)
        return QRectF(0, 0, found.image->width(), found.image->height());
    // Each level halves the side: 128, 64, then 32 pixels at the deepest fallback. For tile x 5
    // borrowed from source x 1 at depth 2, the side is 64 and the offset (5 - 4) * 64 = 64.
    const int side = kTileSide >> found.depth;
    return QRectF((tile.x - (found.source.x << found.depth)) * side,
                  (tile.y - (found.source.y << found.depth)) * side, side, side);
}

// Takes the box's north-west and south-east corners to pixels; the size is their difference,
// worked out in double.
QRectF DestinationRect(const CoordTransformI& transform, const TileGeoBox& box)
{
    const PixelPoint topLeft = transform.GeoToPixel({box[0], box[1]});
    const PixelPoint bottomRight = transform.GeoToPixel({box[2], box[3]});
    return QRectF(topLeft.first, topLeft.second, double(bottomRight.first) - topLeft.first,
                  double(bottomRight.second) - topLeft.second);
}

}  // namespace

void DrawTiles(DrawingLayers& layers, int layerId, MapTileLayer& tiles)
{
    if (layerId == -1 || !tiles.GetTransform())
        return;
    QPainter* painter = layers.GetLayer(DrawingLayers::MAP);
    if (!painter)
        return;
    const boost::shared_ptr<MapLayerParamsI> params = tiles.GetLayers().GetParams(layerId);
    const boost::shared_ptr<MapLayerCoverageI> coverage = params ? params->GetCoverage() : nullptr;
    if (!coverage)
        return;
    // Must come before the loop: a change of layer cancels the pending downloads, which would
    // otherwise include those the loop requests.
    tiles.SetLayerId(layerId);
    const CoordTransformI& transform = *tiles.GetTransform();
    const int zoom = coverage->GetZoom(transform.GetScale());
    const int minZoom = coverage->GetMinZoom();
    // Paired with the restore below, so that the smoothing hint does not leak into later drawing
    // with this painter.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TileIndex& index : coverage->GetTiles(VisibleTileBox(transform), zoom)) {
        const MapTile tile{index.x, index.y, index.zoom, layerId};
        const FoundImage found = FindImage(tiles, tile, minZoom);
        if (!found.image)
            continue;
        // Drawn before the next FindImage, whose lookups may insert into the cache and evict this
        // image.
        painter->drawImage(DestinationRect(transform, coverage->GetTileBox(index)), *found.image,
                           SourceRect(found, tile));
    }
    painter->restore();
}
