#pragma once

#include <boost/shared_ptr.hpp>

#include "app/mapview/tiles/TileImageCache.h"

class CoordTransformI;
class DrawingLayers;
class InternetWatcher;
class MapDownloader;
class MapLayersI;
class UpdateCounterImpl;
class UpdateWatcherI;

// The map view's tiles: the image cache with its downloader, the change counter the workers
// bump when a tile arrives and a watcher on it for the view's redraw test. Destroying it shuts
// the downloader down (about a second at most). GUI thread only.
class MapTileLayer
{
public:
    static constexpr int IMAGE_CACHE_LIMIT = 104857600;

    // Over the process-wide catalogue and connection watcher.
    MapTileLayer();
    // The catalogue must outlive the layer; the watcher may be null (no retry on reconnect).
    MapTileLayer(MapLayersI& layers, InternetWatcher* watcher);
    ~MapTileLayer();
    MapTileLayer(const MapTileLayer&) = delete;
    MapTileLayer& operator=(const MapTileLayer&) = delete;

    // The tile's image from the image cache, else decoded from the downloaded bytes (and kept),
    // else null: a download is then requested unless the tile is downloading or failed.
    const QImage* GetTileImage(const MapTile& tile);

    void SetTransform(const CoordTransformI* transform) { m_transform = transform; }
    const CoordTransformI* GetTransform() const { return m_transform; }
    // Another layer cancels the downloads of the one before, so that its own start at once.
    void SetLayerId(int id);
    int GetLayerId() const { return m_layerId; }
    MapLayersI& GetLayers() { return m_layers; }
    // True when a tile arrived since the last look.
    bool HasChanged();
    TileImageCache& GetImageCache() { return m_images; }
    MapDownloader& GetDownloader() { return *m_images.GetDownloader(); }

private:
    boost::shared_ptr<UpdateCounterImpl> m_counter;
    const CoordTransformI* m_transform = nullptr;
    int m_layerId = -1;
    MapLayersI& m_layers;
    TileImageCache m_images;
    boost::shared_ptr<UpdateWatcherI> m_watcher;
};

// Draws the layer's tiles for the transform's client area on the map drawing layer, each missing
// tile from the part of a coarser one that covers it. Nothing for layer id -1, with the map
// off or for a layer without parameters.
void DrawTiles(DrawingLayers& layers, int layerId, MapTileLayer& tiles);
