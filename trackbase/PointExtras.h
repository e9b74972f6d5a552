#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "trackbase/KeptElements.h"
#include "trackbase/TrackPointStatus.h"

// The kept elements of track points (a point's name, its symbol, extensions the program does
// not read), held apart from the points: a point carries only an id (TrackPointStatus), 0 for
// none, so that points without kept elements cost nothing and every copy of a point, through
// any edit, still names its elements.
//
// Records belong to pools, one per loaded file. The ids of the process's live pools are unique
// (blocks of BLOCK_IDS ids, handed out in order; a block freed with its pool is handed out again
// only after every other free block); an id whose pool is gone finds nothing. Whoever keeps
// points keeps the pools their ids belong to (the loaded file's record, the open document,
// a save under way).
class PointExtrasPool
{
public:
    static constexpr uint32_t BLOCK_IDS = 256;
    // The largest id, the most a point's status holds.
    static constexpr uint32_t MAX_ID = TrackPointStatus::MAX_EXTRAS_ID;

    PointExtrasPool() = default;
    ~PointExtrasPool();
    PointExtrasPool(const PointExtrasPool&) = delete;
    PointExtrasPool& operator=(const PointExtrasPool&) = delete;

    // Stores the elements under a new id. One thread at a time adds to a pool. 0, nothing
    // stored, when the process's ids are used up (over sixteen million points with kept
    // elements in open files).
    uint32_t Add(KeptElements elements);
    size_t GetCount() const { return m_count; }
    // The blocks of ids that the pool holds (an id's block is id / BLOCK_IDS).
    const std::vector<uint32_t>& GetBlocks() const { return m_blocks; }

private:
    std::vector<uint32_t> m_blocks;
    uint32_t m_usedInLast = BLOCK_IDS;
    size_t m_count = 0;
};

namespace PointExtras {

// The number of blocks of ids there are.
constexpr uint32_t BLOCKS = (PointExtrasPool::MAX_ID + 1) / PointExtrasPool::BLOCK_IDS;

// The elements stored under the id; null for 0 and for an id of no live pool. Any thread may
// ask, while the pool lives.
const KeptElements* Find(uint32_t id);

}  // namespace PointExtras

// Which pools some points still need: every point's id is marked, then each pool asked about.
class PointExtrasUse
{
public:
    PointExtrasUse() : m_blocks(PointExtras::BLOCKS, false) {}
    void Mark(uint32_t id)
    {
        if (id != 0)
            m_blocks[id / PointExtrasPool::BLOCK_IDS] = true;
    }
    bool Uses(const PointExtrasPool& pool) const;

private:
    std::vector<bool> m_blocks;
};
