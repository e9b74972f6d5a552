/*
 * Looks for a tile's image in the cache first; otherwise it asks the downloader for the bytes,
 * decodes them and caches the result. The downloader and the watcher are built on one change
 * counter, which is how an arriving tile shows up in HasChanged.
 */
#include "app/mapview/tiles/MapTileLayer.h"

#include "app/document/bus/UpdateCounter.h"
#include "app/mapview/tiles/MapDownloader.h"
#include "app/mapview/tiles/MapLayersImpl.h"
#include "app/mapview/tiles/TileImageDecoder.h"
#include "download/InternetWatcher.h"

MapTileLayer::MapTileLayer() : MapTileLayer(GetMapLayers(), &InternetWatcher::GetInstance()) {}

MapTileLayer::MapTileLayer(MapLayersI& layers, InternetWatcher* watcher)
    : m_counter(CreateUpdateKeeper()), m_layers(layers)
{
    // The cache starts with a limit of 100 bytes, under which practically every tile would be
    // refused.
    m_images.SetLimit(IMAGE_CACHE_LIMIT);
    m_images.SetDownloader(std::make_unique<MapDownloader>(GetUpdateKeeper(m_counter), watcher));
    m_watcher = CreateUpdateWatcher(GetUpdateKeeper(m_counter));
}

MapTileLayer::~MapTileLayer() = default;

void MapTileLayer::SetLayerId(int id)
{
    // The first id, replacing -1, cancels nothing, and setting the current id again leaves its
    // downloads running.
    if (id != m_layerId && m_layerId != -1)
        GetDownloader().CancelAll();
    m_layerId = id;
}

bool MapTileLayer::HasChanged()
{
    return m_watcher->HasChanged();
}

const QImage* MapTileLayer::GetTileImage(const MapTile& tile)
{
    if (const QImage* image = m_images.Find(tile))
        return image;
    const boost::shared_ptr<MapLayerParamsI> params = m_layers.GetParams(tile.layerId);
    if (!params || !params->GetTileUrl())
        return nullptr;
    const boost::shared_ptr<ByteArray> bytes =
        GetDownloader().Fetch(MakeTileKey(tile), params->GetTileUrl()->BuildUrl(tile));
    if (!bytes)
        return nullptr;
    const QImage image = DecodeTileImage(*bytes);
    // The size is compared before the cast, so the int passed to Insert cannot overflow.
    if (image.isNull() || image.sizeInBytes() > IMAGE_CACHE_LIMIT ||
        !m_images.Insert(tile, image, static_cast<int>(image.sizeInBytes())))
        return nullptr;
    // The pointer must come from the cache's own entry, since the local image ends with this call.
    return m_images.Find(tile);
}
