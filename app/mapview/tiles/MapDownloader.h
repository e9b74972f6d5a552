#pragma once

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include "app/document/bus/UpdateKeeperI.h"
#include "app/mapview/tiles/LruCacheImpl.h"
#include "download/HttpSession.h"

class InternetWatcher;
class ThreadPool;

// How long a tile download may take: one that receives nothing for stallMs, or has not brought
// its whole tile wholeMs after it began (a whole tile of MAX_TILE_BYTES within 30 s is a rate
// no working server falls below), is dropped, so that a server that stalls or trickles cannot
// hold the workers.
struct TileTimeLimits
{
    int stallMs = 10000;
    int wholeMs = 30000;
};

// What the GUI thread and the download workers share. Only the raw cache, the set of failed
// keys and the idle sessions are guarded by the mutex, which is held for single calls only,
// never across a download. The change keeper counts one change per tile that arrives.
struct MapDownloaderData
{
    static constexpr unsigned RAW_CACHE_LIMIT = 157286400;

    boost::mutex mutex;
    LruCacheImpl rawCache;
    // Keys whose download failed: their empty placeholders stay in the raw cache, so the tile
    // is not asked for again until the connection comes back.
    std::set<std::string> failedKeys;
    // The connections of the workers between downloads: a worker takes one (or makes one when
    // none is idle) and puts it back, so that at most one per worker exists and each tile
    // after the first goes over a connection already open.
    std::vector<std::unique_ptr<HttpSession>> idleSessions;
    boost::shared_ptr<UpdateKeeperI> keeper;
    // Set once, at shutdown: running downloads cancel and nothing more is stored.
    std::atomic<bool> stopping{false};
    // Counts the cancels of everything requested before (CancelAll): a download of an older
    // round cancels, and its tile goes back to absent.
    std::atomic<unsigned> round{0};
    std::atomic<int> stallMs{TileTimeLimits().stallMs};
    std::atomic<int> wholeMs{TileTimeLimits().wholeMs};
};

// One download request, copied into its task.
struct ThreadParams
{
    std::wstring url;
    std::string key;
    boost::shared_ptr<MapDownloaderData> data;
    unsigned round = 0;
};

// Runs on a pool thread: puts a placeholder under the key unless the key is already there,
// downloads, and on success stores the bytes and counts a change.
void DownloadTile(const ThreadParams& params);

// Fetches tiles on six threads into a raw cache of 150 MiB, each thread over connections it
// keeps open between tiles (HTTP/2 where the server offers it).
//
// A tile's key goes: absent -> requested (a task queued, nothing recorded; a full queue drops
// the request, and the next paint asks again) -> placeholder (a worker took it) -> bytes (the
// download succeeded with at most MAX_TILE_BYTES) or a failed placeholder (not asked for again
// until the connection watcher reports the connection back, which removes failed placeholders
// once; a download beyond the time limits fails too). Eviction, and a cancel of the download
// (CancelAll), return a key to absent.
//
// Life: the pool belongs to this object and is destroyed on the thread that destroys it (the
// GUI thread), never on a worker. Tasks share only MapDownloaderData, which owns nothing that
// refers back to the pool, so nothing forms a cycle: the state is freed with the last task
// or with this object, whichever comes later. Shutdown sets the stop flag (each running
// download then cancels), refuses new tasks, drops the queued ones and waits about a second
// at most for the workers; one still running after that ends on its own, touching only the
// shared state it holds a share of.
class MapDownloader
{
public:
    static constexpr int THREAD_COUNT = 6;
    static constexpr int MAX_QUEUED = 6;

    // The watcher may be null (no retries); it must outlive this object.
    MapDownloader(boost::shared_ptr<UpdateKeeperI> keeper, InternetWatcher* watcher);
    ~MapDownloader();
    MapDownloader(const MapDownloader&) = delete;
    MapDownloader& operator=(const MapDownloader&) = delete;

    // The cached bytes of the key, made the most recently used (an empty array for a tile
    // being downloaded or that failed); null when absent, and a download is then requested.
    boost::shared_ptr<ByteArray> Fetch(const std::string& key, const std::wstring& url);
    // Queues a download; dropped silently when the queue is full or shutting down.
    void Request(const std::wstring& url, const std::string& key);
    // Removes the placeholders of failed downloads, so the next paint asks for them again.
    void RetryFailed();
    // Drops the queued requests and cancels the running downloads (within a fraction of a
    // second), so that the workers are free for what is asked next: the tiles of another map
    // layer, for one.
    void CancelAll();
    // For the downloads that start from now on.
    void SetTimeLimits(const TileTimeLimits& limits);
    void Shutdown();

    const boost::shared_ptr<MapDownloaderData>& GetData() const { return m_data; }

private:
    boost::shared_ptr<MapDownloaderData> m_data;
    std::unique_ptr<ThreadPool> m_pool;
    boost::signals2::scoped_connection m_connection;
};
