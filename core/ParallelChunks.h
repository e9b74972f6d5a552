#pragma once

#include <functional>

// Splits the indexes 0..count-1 into chunks of at most chunk indexes and runs body(first, last)
// for each, on the calling thread and helpers, as many as the machine has cores but one (at
// most one per chunk); returns when every chunk is done. With a single chunk body runs on the
// calling thread alone. Chunks must not depend on each other's results; body must not throw.
namespace ParallelChunks {

void Run(int count, int chunk, const std::function<void(int first, int last)>& body);

// The threads Run uses at most.
int Threads();

}  // namespace ParallelChunks
