/*
 * Forks a child, caps its address space, runs the work there and brings back a fixed block of
 * numbers through a pipe. The parent reads that block first and then reaps the child, which also
 * yields its peak memory. Success needs both a full block and exit status 0.
 */
#include "testsupport/ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "testsupport/Sanitizer.h"

namespace {

const size_t MAX_RESULTS = 8;

// The process's address space and resident memory, in bytes.
void MemoryOfThisProcess(long long& size, long long& resident)
{
    // The first two fields of statm are the total and the resident size, both counted in pages.
    long long pages = 0, residentPages = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> residentPages;
    size = pages * sysconf(_SC_PAGESIZE);
    resident = residentPages * sysconf(_SC_PAGESIZE);
}

[[noreturn]] void RunAndExit(const std::function<std::vector<long>()>& work, int output,
                             long long addressLimit)
{
    if (!BuiltWithSanitizer()) {
        // The limit covers the whole address space, so it is the size before the fork plus the
        // allowed growth. Only the child is bound by it.
        const rlimit limit = {static_cast<rlim_t>(addressLimit), static_cast<rlim_t>(addressLimit)};
        setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<long> results = work();
    // Padding with zeros, or cutting, gives the block the one size the parent expects: {5} arrives
    // as 5 and seven zeros.
    results.resize(MAX_RESULTS, 0);
    const size_t bytes = MAX_RESULTS * sizeof(long);
    const bool written = write(output, results.data(), bytes) == static_cast<ssize_t>(bytes);
    // _exit skips the exit handlers and stream buffers inherited from the parent, which would
    // otherwise run or be flushed twice.
    _exit(written && !testing::Test::HasFailure() ? 0 : 1);
}

}  // namespace

ChildRun RunInChild(const std::function<std::vector<long>()>& work, long long addressSpaceGrowth)
{
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    long long size = 0, resident = 0;
    MemoryOfThisProcess(size, resident);
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        RunAndExit(work, pipeEnds[1], size + addressSpaceGrowth);
    }
    // Without this close the parent would hold a write end itself, and its read would never end if
    // the child died before writing.
    close(pipeEnds[1]);
    // Results that never arrive stay -1.
    std::vector<long> results(MAX_RESULTS, -1);
    const size_t bytes = MAX_RESULTS * sizeof(long);
    const bool read = ::read(pipeEnds[0], results.data(), bytes) == static_cast<ssize_t>(bytes);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(run.ok) << "the child failed; status " << status;
    run.results = results;
    // ru_maxrss is in kilobytes, resident in bytes: a peak of 307200 and 104857600 resident give
    // 300 - 100 = 200.
    run.growthMb = usage.ru_maxrss / 1024 - resident / (1024 * 1024);
    return run;
}
