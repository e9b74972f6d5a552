/*
 * Routes plug-in callbacks, which carry no context argument, to C++ handlers. Each pair has its
 * own two functions made from a template, so the function called tells whose handlers to run.
 * Acquire takes a pair, DataCallback and ErrorCallback give the functions to hand to the plug-in,
 * and Release frees it.
 */
#include "gps/GpsPluginCallbacks.h"

#include <mutex>
#include <utility>

namespace GpsPluginCallbacks {

namespace {

struct Pair
{
    // Recursive: a handler may end up releasing its own pair on the calling thread.
    std::recursive_mutex mutex;
    bool taken = false;
    DataHandler data;
    ErrorHandler error;
};

Pair g_pairs[PAIRS];

template <int N>
void OnData(const char* bytes, int length)
{
    // Held while the handler runs, so a Release on another thread waits for the call to end.
    std::lock_guard<std::recursive_mutex> lock(g_pairs[N].mutex);
    if (g_pairs[N].data)
        g_pairs[N].data(bytes, length);
}

template <int N>
int OnError(int code)
{
    std::lock_guard<std::recursive_mutex> lock(g_pairs[N].mutex);
    if (g_pairs[N].error)
        g_pairs[N].error(code);
    return 0;
}

template <int... N>
struct Table
{
    static constexpr GpsDataCallback data[] = {&OnData<N>...};
    static constexpr GpsErrorCallback error[] = {&OnError<N>...};
};
using Callbacks = Table<0, 1, 2, 3, 4, 5, 6, 7>;
// The index list above is written by hand and must grow or shrink with PAIRS.
static_assert(sizeof(Callbacks::data) / sizeof(Callbacks::data[0]) == PAIRS, "one per pair");

}  // namespace

int Acquire(DataHandler data, ErrorHandler error)
{
    for (int pair = 0; pair < PAIRS; ++pair) {
        std::lock_guard<std::recursive_mutex> lock(g_pairs[pair].mutex);
        if (g_pairs[pair].taken)
            continue;
        g_pairs[pair].taken = true;
        g_pairs[pair].data = std::move(data);
        g_pairs[pair].error = std::move(error);
        return pair;
    }
    return -1;
}

void Release(int pair)
{
    if (pair < 0 || pair >= PAIRS)
        return;
    // Swapped out so that the handlers are destroyed after the block below has let go of its lock.
    DataHandler data;
    ErrorHandler error;
    {
        std::lock_guard<std::recursive_mutex> lock(g_pairs[pair].mutex);
        data.swap(g_pairs[pair].data);
        error.swap(g_pairs[pair].error);
        g_pairs[pair].taken = false;
    }
}

GpsDataCallback DataCallback(int pair)
{
    return pair >= 0 && pair < PAIRS ? Callbacks::data[pair] : nullptr;
}

GpsErrorCallback ErrorCallback(int pair)
{
    return pair >= 0 && pair < PAIRS ? Callbacks::error[pair] : nullptr;
}

}  // namespace GpsPluginCallbacks
