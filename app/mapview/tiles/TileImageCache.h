#pragma once

#include <list>
#include <map>
#include <memory>

#include <QImage>

#include "app/mapview/tiles/MapTile.h"

class MapDownloader;

// Decoded tile images, within a byte budget counted in the images' own sizes
// (QImage::sizeInBytes), least recently used first out. It owns the tile downloader, which it
// shuts down first when it goes. GUI thread only.
class TileImageCache
{
public:
    TileImageCache();
    ~TileImageCache();
    TileImageCache(const TileImageCache&) = delete;
    TileImageCache& operator=(const TileImageCache&) = delete;

    // The tile's image, which becomes the most recently used; null when absent. The image stays
    // the cache's and lives until the next Insert, Evict or Clear.
    const QImage* Find(const MapTile& tile);
    // Replaces any image of the tile. False, keeping nothing, when size exceeds the limit.
    bool Insert(const MapTile& tile, const QImage& image, int size);
    // Drops the least recently used images until the total is at most target.
    void Evict(int target);
    void Clear();

    // Evicts down to the new limit.
    void SetLimit(int limit);
    int GetLimit() const { return m_limit; }
    int GetTotalSize() const { return m_totalSize; }
    std::size_t GetCount() const { return m_entries.size(); }
    // The tiles from the most to the least recently used.
    std::list<MapTile> GetUsageOrder() const;

    void SetDownloader(std::unique_ptr<MapDownloader> downloader);
    MapDownloader* GetDownloader() const { return m_downloader.get(); }

private:
    struct Entry
    {
        MapTile tile;
        QImage image;
        int size = 0;
    };
    using Usage = std::list<Entry>;

    void Remove(const MapTile& tile);

    // Front: the most recently used.
    Usage m_usage;
    std::map<MapTile, Usage::iterator> m_entries;
    int m_limit = 100;
    int m_totalSize = 0;
    std::unique_ptr<MapDownloader> m_downloader;
};
