/*
 * Keeps the kept elements of points in one process-wide table of blocks, so that an id alone leads
 * to its record. A pool takes whole blocks under the mutex and then fills them without it, while
 * Find reads the table through atomic pointers and takes no lock. The pool's destructor deletes
 * its blocks and returns their numbers for reuse.
 */
#include "trackbase/PointExtras.h"

#include <array>
#include <atomic>
#include <deque>
#include <mutex>

namespace {

struct Block
{
    KeptElements records[PointExtrasPool::BLOCK_IDS];
};

// Block 0 is never handed out, so that no record has the id 0.
std::array<std::atomic<Block*>, PointExtras::BLOCKS> g_blocks{};

std::mutex g_mutex;  // guards the two below and the handing out and freeing of blocks
uint32_t g_nextFresh = 1;
std::deque<uint32_t> g_freed;  // oldest first

// A block of ids nobody holds; 0 when every block is held.
uint32_t TakeBlock()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    uint32_t number = 0;
    if (g_nextFresh < PointExtras::BLOCKS) {
        number = g_nextFresh++;
    } else if (!g_freed.empty()) {
        number = g_freed.front();
        g_freed.pop_front();
    }
    // The release store pairs with the acquire load in Find: a thread that sees the pointer also
    // sees the block's constructed records.
    if (number != 0)
        g_blocks[number].store(new Block, std::memory_order_release);
    return number;
}

void FreeBlock(uint32_t number)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    delete g_blocks[number].exchange(nullptr, std::memory_order_acq_rel);
    g_freed.push_back(number);
}

}  // namespace

PointExtrasPool::~PointExtrasPool()
{
    for (uint32_t number : m_blocks)
        FreeBlock(number);
}

uint32_t PointExtrasPool::Add(KeptElements elements)
{
    // m_usedInLast starts at BLOCK_IDS, so a pool's first Add takes a block and a pool that stores
    // nothing holds none.
    if (m_usedInLast == BLOCK_IDS) {
        const uint32_t number = TakeBlock();
        if (number == 0)
            return 0;
        m_blocks.push_back(number);
        m_usedInLast = 0;
    }
    // In block 3 with 5 records used the id is 3 * 256 + 5 = 773; 773 / 256 and 773 % 256 lead
    // back to block 3, record 5.
    const uint32_t id = m_blocks.back() * BLOCK_IDS + m_usedInLast++;
    KeptElements& record =
        g_blocks[m_blocks.back()].load(std::memory_order_acquire)->records[id % BLOCK_IDS];
    record = std::move(elements);
    record.ShrinkToFit();
    ++m_count;
    return id;
}

namespace PointExtras {

const KeptElements* Find(uint32_t id)
{
    if (id == 0 || id > PointExtrasPool::MAX_ID)
        return nullptr;
    const Block* block = g_blocks[id / PointExtrasPool::BLOCK_IDS].load(std::memory_order_acquire);
    if (!block)
        return nullptr;
    const KeptElements& record = block->records[id % PointExtrasPool::BLOCK_IDS];
    // An id of a held block that has not been given out yet meets an empty record and counts as
    // not found.
    return record.IsEmpty() ? nullptr : &record;
}

}  // namespace PointExtras

bool PointExtrasUse::Uses(const PointExtrasPool& pool) const
{
    for (uint32_t number : pool.GetBlocks()) {
        if (m_blocks[number])
            return true;
    }
    return false;
}
