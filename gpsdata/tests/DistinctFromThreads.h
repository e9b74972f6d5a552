#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Numbers drawn from a process-wide counter on 8 threads at once: every thread gets rising
// numbers and no two draws share one. The function is copied into each thread.
inline testing::AssertionResult DistinctFromThreads(std::function<int()> next)
{
    const int threads = 8;
    const int each = 2000;
    std::vector<std::vector<int>> drawn(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&drawn, t, next]() mutable {
            for (int i = 0; i < each; ++i)
                drawn[t].push_back(next());
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::set<int> all;
    for (const auto& numbers : drawn) {
        if (!std::is_sorted(numbers.begin(), numbers.end()))
            return testing::AssertionFailure() << "numbers of one thread do not rise";
        all.insert(numbers.begin(), numbers.end());
    }
    if (all.size() != static_cast<size_t>(threads * each))
        return testing::AssertionFailure() << threads * each - all.size() << " numbers repeat";
    return testing::AssertionSuccess();
}
