/*
 * Splits the indices 0 to count - 1 into chunks that the calling thread and up to fifteen helpers
 * take from one shared atomic counter, and returns once the helpers are joined.
 */
#include "app/filters/ParallelChunks.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ParallelChunks {

int Threads()
{
    static const int threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    return threads;
}

void Run(int count, int chunk, const std::function<void(int first, int last)>& body)
{
    if (count <= 0)
        return;
    chunk = std::max(chunk, 1);
    const int chunks = (count + chunk - 1) / chunk;
    std::atomic<int> next(0);
    const auto work = [&] {
        // The last chunk is cut at count: 10 items in chunks of 4 give 0-3, 4-7 and 8-9.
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
