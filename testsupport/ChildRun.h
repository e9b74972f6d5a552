#pragma once

#include <functional>
#include <vector>

// Runs a piece of work in a forked child process, so that its peak memory can be measured on
// its own and a runaway cannot press the machine.
struct ChildRun
{
    bool ok = false;            // the child ran the work to its end without a test failure
    std::vector<long> results;  // what the work returned
    long growthMb = 0;          // the child's peak memory beyond what the parent held, in MB
};

// The child may grow its address space by at most addressSpaceGrowth bytes (not under the
// sanitizer, which reserves terabytes); work returns at most eight numbers. CI checks these
// bounds in its normal build for the suites .ci/run names: a new suite that uses this joins them.
ChildRun RunInChild(const std::function<std::vector<long>()>& work, long long addressSpaceGrowth);
