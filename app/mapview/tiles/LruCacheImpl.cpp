/*
 * Keeps two maps in step: entries by key, and keys by the sequence number of their last use.
 * Insert and Get hand out a fresh, larger number, so the age map runs from least to most recently
 * used and Evict can consume it from the front.
 */
#include "app/mapview/tiles/LruCacheImpl.h"

#include "core/String.h"

bool LruCacheImpl::Contains(const std::string& key) const
{
    return m_entries.count(key) != 0;
}

LruCacheImpl::Value LruCacheImpl::Get(const std::string& key)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return Value();
    // The old number is the only way to find the age record, so it goes before the entry is
    // renumbered.
    m_ages.erase(found->second.sequence);
    found->second.sequence = m_nextSequence++;
    m_ages.emplace(found->second.sequence, key);
    return found->second.value;
}

void LruCacheImpl::Insert(const std::string& key, const Value& value)
{
    // Without this, emplace would keep the old entry while the total counted both.
    Remove(key);
    Entry entry;
    entry.value = value;
    entry.sequence = m_nextSequence++;
    entry.size = value ? value->Size() : 0;
    m_ages.emplace(entry.sequence, key);
    m_totalSize += static_cast<unsigned>(entry.size);
    m_entries.emplace(key, entry);
    Evict();
}

void LruCacheImpl::Remove(const std::string& key)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return;
    m_totalSize -= static_cast<unsigned>(found->second.size);
    m_ages.erase(found->second.sequence);
    m_entries.erase(found);
}

void LruCacheImpl::Evict()
{
    auto oldest = m_ages.begin();
    // With a limit of 100 and sizes 60, 30 and a new 50, dropping the 60 takes the total from 140
    // to 80 and the loop stops.
    while (m_totalSize > m_limit && oldest != m_ages.end()) {
        const auto entry = m_entries.find(oldest->second);
        m_totalSize -= static_cast<unsigned>(entry->second.size);
        m_entries.erase(entry);
        ++oldest;
    }
    m_ages.erase(m_ages.begin(), oldest);
}

std::string MakeTileKey(const MapTile& tile)
{
    return String::ItoaA(tile.x, 36) + "_" + String::ItoaA(tile.y, 36) + "_" +
           String::ItoaA(tile.zoom, 36) + "_" + String::ItoaA(tile.layerId, 36);
}
