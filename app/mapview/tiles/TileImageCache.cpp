/*
 * Keeps the images in a list ordered by use, a map from tile to list node for lookup, and a
 * running total of the sizes. These three have to change together. Find and Insert put a tile at
 * the front, while Evict takes from the back.
 */
#include "app/mapview/tiles/TileImageCache.h"

#include "app/mapview/tiles/MapDownloader.h"

TileImageCache::TileImageCache() = default;

TileImageCache::~TileImageCache()
{
    // The workers stop before the images go.
    m_downloader.reset();
    Clear();
}

const QImage* TileImageCache::Find(const MapTile& tile)
{
    const auto found = m_entries.find(tile);
    if (found == m_entries.end())
        return nullptr;
    // Splicing relinks the node without copying the image, and the iterators held in the map stay
    // valid.
    m_usage.splice(m_usage.begin(), m_usage, found->second);
    return &found->second->image;
}

bool TileImageCache::Insert(const MapTile& tile, const QImage& image, int size)
{
    // Comes before the size test, so a refused replacement still drops the tile's old image.
    Remove(tile);
    if (size > m_limit)
        return false;
    // Makes room first: with a limit of 1000 and a size of 300, the others shrink to at most 700.
    Evict(m_limit - size);
    m_usage.push_front(Entry{tile, image, size});
    m_entries[tile] = m_usage.begin();
    m_totalSize += size;
    return true;
}

void TileImageCache::Evict(int target)
{
    while (m_totalSize > target && !m_usage.empty()) {
        const Entry& oldest = m_usage.back();
        m_totalSize -= oldest.size;
        // The reference points into the last node, so the node is popped only after its size and
        // tile have been used.
        m_entries.erase(oldest.tile);
        m_usage.pop_back();
    }
}

void TileImageCache::Clear()
{
    m_entries.clear();
    m_usage.clear();
    m_totalSize = 0;
}

void TileImageCache::SetLimit(int limit)
{
    m_limit = limit;
    Evict(limit);
}

std::list<MapTile> TileImageCache::GetUsageOrder() const
{
    std::list<MapTile> order;
    for (const Entry& entry : m_usage)
        order.push_back(entry.tile);
    return order;
}

void TileImageCache::SetDownloader(std::unique_ptr<MapDownloader> downloader)
{
    m_downloader = std::move(downloader);
}

void TileImageCache::Remove(const MapTile& tile)
{
    const auto found = m_entries.find(tile);
    if (found == m_entries.end())
        return;
    m_totalSize -= found->second->size;
    m_usage.erase(found->second);
    m_entries.erase(found);
}
