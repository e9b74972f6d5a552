#pragma once

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "app/mapview/tiles/MapTile.h"
#include "core/ByteArray.h"

// Downloaded tile bytes under a text key, within a byte budget; the least recently used entries
// go first when an insertion takes the total over the limit. An entry larger than the limit
// evicts everything older, then itself. Empty values (the placeholders of downloads) cost
// nothing. No lock of its own: its owner guards every call.
class LruCacheImpl
{
public:
    using Value = boost::shared_ptr<ByteArray>;

    // Does not change the entry's age.
    bool Contains(const std::string& key) const;
    // Makes the entry the most recently used; empty when absent.
    Value Get(const std::string& key);
    // Replaces any entry of the key; the new one is the most recently used.
    void Insert(const std::string& key, const Value& value);
    void Remove(const std::string& key);

    void SetLimit(unsigned limit) { m_limit = limit; }
    unsigned GetLimit() const { return m_limit; }
    unsigned GetTotalSize() const { return m_totalSize; }
    std::size_t GetCount() const { return m_entries.size(); }

private:
    struct Entry
    {
        Value value;
        int sequence = 0;
        int size = 0;
    };

    void Evict();

    std::map<std::string, Entry> m_entries;
    // Sequence number to key: the first element is the least recently used key.
    std::map<int, std::string> m_ages;
    int m_nextSequence = 0;
    unsigned m_limit = 1048576;
    unsigned m_totalSize = 0;
};

// The raw cache's key of a tile: x, y, zoom and layer id in base 36, joined by "_".
std::string MakeTileKey(const MapTile& tile);
