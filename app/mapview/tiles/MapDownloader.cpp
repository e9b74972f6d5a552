#include "app/mapview/tiles/MapDownloader.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "app/mapview/tiles/TileImageDecoder.h"
#include "core/ThreadPool.h"
#include "download/HttpDownloader.h"
#include "download/InternetWatcher.h"

namespace {

// Takes the key for this worker unless another has it already.
bool ClaimKey(MapDownloaderData& data, const std::string& key)
{
    boost::lock_guard<boost::mutex> lock(data.mutex);
    if (data.rawCache.Contains(key))
        return false;
    data.rawCache.Insert(key, boost::make_shared<ByteArray>());
    return true;
}

void StoreResult(MapDownloaderData& data, const std::string& key,
                 const boost::shared_ptr<ByteArray>& bytes, bool ok)
{
    boost::lock_guard<boost::mutex> lock(data.mutex);
    if (ok)
        data.rawCache.Insert(key, bytes);
    else if (data.rawCache.Contains(key))
        data.failedKeys.insert(key);
}

std::unique_ptr<HttpSession> TakeSession(MapDownloaderData& data)
{
    boost::lock_guard<boost::mutex> lock(data.mutex);
    if (data.idleSessions.empty())
        return std::make_unique<HttpSession>();
    std::unique_ptr<HttpSession> session = std::move(data.idleSessions.back());
    data.idleSessions.pop_back();
    return session;
}

void PutSessionBack(MapDownloaderData& data, std::unique_ptr<HttpSession> session)
{
    boost::lock_guard<boost::mutex> lock(data.mutex);
    data.idleSessions.push_back(std::move(session));
}

// Returns the key to absent when it holds a placeholder; the caller holds the mutex.
void RemovePlaceholder(MapDownloaderData& data, const std::string& key)
{
    const boost::shared_ptr<ByteArray> value = data.rawCache.Get(key);
    if (value && value->Size() == 0)
        data.rawCache.Remove(key);
}

// A cancelled download leaves the key absent, so that a later paint asks for it again.
void DropPlaceholder(MapDownloaderData& data, const std::string& key)
{
    boost::lock_guard<boost::mutex> lock(data.mutex);
    RemovePlaceholder(data, key);
}

void RemoveFailed(MapDownloaderData& data)
{
    boost::lock_guard<boost::mutex> lock(data.mutex);
    for (const std::string& key : data.failedKeys)
        RemovePlaceholder(data, key);
    data.failedKeys.clear();
}

}  // namespace

void DownloadTile(const ThreadParams& params)
{
    MapDownloaderData& data = *params.data;
    if (data.stopping || !ClaimKey(data, params.key))
        return;
    HttpDownloader downloader(nullptr, nullptr);
    const boost::shared_ptr<MapDownloaderData> shared = params.data;
    const unsigned round = params.round;
    const auto cancelled = [shared, round] {
        return shared->stopping.load() || shared->round.load() != round;
    };
    downloader.SetCancelCheck(cancelled);
    downloader.SetTimeLimits(data.stallMs, data.wholeMs);
    std::unique_ptr<HttpSession> session = TakeSession(data);
    downloader.SetSession(session.get());
    const auto bytes = boost::make_shared<ByteArray>();
    // One byte over the limit tells a body that was cut there from one that fits; a server
    // that declares more is refused before sending any of it.
    const bool ok = downloader.Download(params.url, *bytes, MAX_TILE_BYTES + 1) &&
                    bytes->Size() > 0 && bytes->Size() <= MAX_TILE_BYTES;
    PutSessionBack(data, std::move(session));
    if (data.stopping)
        return;
    if (cancelled())
        return DropPlaceholder(data, params.key);
    StoreResult(data, params.key, bytes, ok);
    // Bytes that are no image stay cached (they are not fetched again) but show nothing new.
    if (ok && LooksLikeTileImage(*bytes))
        data.keeper->CountChange();
}

MapDownloader::MapDownloader(boost::shared_ptr<UpdateKeeperI> keeper, InternetWatcher* watcher)
    : m_data(boost::make_shared<MapDownloaderData>()),
      m_pool(std::make_unique<ThreadPool>(THREAD_COUNT))
{
    m_data->rawCache.SetLimit(MapDownloaderData::RAW_CACHE_LIMIT);
    m_data->keeper = std::move(keeper);
    m_pool->SetMaxQueueSize(MAX_QUEUED);
    if (!watcher)
        return;
    // The slot runs on the watcher's thread and may outlive this object's state.
    const boost::weak_ptr<MapDownloaderData> weak = m_data;
    m_connection = watcher->Subscribe([weak, watcher] {
        const boost::shared_ptr<MapDownloaderData> data = weak.lock();
        if (!data || data->stopping || !watcher->IsOnline())
            return;
        RemoveFailed(*data);
        data->keeper->CountChange();
    });
}

MapDownloader::~MapDownloader()
{
    Shutdown();
}

boost::shared_ptr<ByteArray> MapDownloader::Fetch(const std::string& key, const std::wstring& url)
{
    boost::shared_ptr<ByteArray> bytes;
    {
        boost::lock_guard<boost::mutex> lock(m_data->mutex);
        bytes = m_data->rawCache.Get(key);
    }
    if (!bytes)
        Request(url, key);
    return bytes;
}

void MapDownloader::Request(const std::wstring& url, const std::string& key)
{
    if (m_pool)
        m_pool->Execute(boost::bind(&DownloadTile, ThreadParams{url, key, m_data, m_data->round}));
}

void MapDownloader::CancelAll()
{
    ++m_data->round;
    if (m_pool)
        m_pool->ClearTasksQueue();
}

void MapDownloader::SetTimeLimits(const TileTimeLimits& limits)
{
    m_data->stallMs = limits.stallMs;
    m_data->wholeMs = limits.wholeMs;
}

void MapDownloader::RetryFailed()
{
    RemoveFailed(*m_data);
}

void MapDownloader::Shutdown()
{
    m_connection.disconnect();
    if (!m_pool)
        return;
    m_data->stopping = true;
    m_pool->Shutdown();
    m_pool->ClearTasksQueue();
    // The pool's destructor waits up to a second, then leaves stragglers to end on their own.
    m_pool.reset();
}
