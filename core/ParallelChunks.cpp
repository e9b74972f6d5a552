/*
 * Helpers and the calling thread draw chunk numbers from one atomic counter until none are left,
 * so a slow chunk holds up only the thread running it.
 */
#include "core/ParallelChunks.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ParallelChunks {

int Threads()
{
    // One core stays free for the window, which goes on painting meanwhile.
    static const int threads =
        static_cast<int>(std::max(1u, std::min(std::thread::hardware_concurrency(), 17u) - 1));
    return threads;
}

void Run(int count, int chunk, const std::function<void(int first, int last)>& body)
{
    if (count <= 0)
        return;
    chunk = std::max(chunk, 1);
    // Rounded up: 10 indexes in chunks of 4 make 3 chunks, 0 to 3, 4 to 7 and 8 to 9, last being
    // inclusive.
    const int chunks = (count + chunk - 1) / chunk;
    std::atomic<int> next(0);
    const auto work = [&] {
        for (int c = next++; c < chunks; c = next++)
            body(c * chunk, std::min(count, (c + 1) * chunk) - 1);
    };
    const int helpers = std::min(chunks, Threads()) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace ParallelChunks
