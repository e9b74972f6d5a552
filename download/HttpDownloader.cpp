/*
 * Runs one HTTP or HTTPS download from start to finish on the calling thread. The public overloads
 * end in InternalDownload, which parses the URL, lets a DownloadRun judge the response and collect
 * the body while RunHttpTransfer moves the bytes, and then turns the run's stop reason into
 * success, a log line or a reported failure. Finish saves the body and updates the client's
 * statistics. The callback hears of progress through Notify, and its answer steers the run.
 */
#include "download/HttpDownloader.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "core/AppExit.h"
#include "core/ByteArray.h"
#include "core/String.h"
#include "core/TnvLogFile.h"
#include "download/ConnectionProbe.h"
#include "download/CurlUrlHandle.h"
#include "download/DownloadRun.h"
#include "download/HttpTransfer.h"
#include "download/InetStatsManager.h"
#include "download/TrafficEstimate.h"

#ifndef BRV_PROGRAM_VERSION
// Used when the build defines no version; it ends up in the default agent text.
#define BRV_PROGRAM_VERSION "0.0.0"
#endif

namespace {

// The limit of 16 MiB for callers that pass 0 or a negative maximum.
const int kDefaultMaxBytes = 16777216;
const std::size_t kMaxMessageLength = 1024;

std::atomic<int> g_running{0};
// Only grows, unlike g_running, and so supplies the numbers that tell downloads apart in the log.
std::atomic<int> g_started{0};

// Counts a call among the running downloads for as long as it lasts.
class RunningDownload
{
public:
    RunningDownload() { ++g_running; }
    ~RunningDownload() { --g_running; }
    RunningDownload(const RunningDownload&) = delete;
    RunningDownload& operator=(const RunningDownload&) = delete;
};

// Counts an open connection in the client's statistics for as long as it lasts.
class OpenConnection
{
public:
    explicit OpenConnection(ClientInetStats& stats) : m_stats(stats)
    {
        m_stats.OnConnectionOpened();
    }
    ~OpenConnection() { m_stats.OnConnectionClosed(); }
    OpenConnection(const OpenConnection&) = delete;
    OpenConnection& operator=(const OpenConnection&) = delete;

private:
    // A reference, so the statistics must outlive this guard; Download takes them from m_stats,
    // which the downloader holds.
    ClientInetStats& m_stats;
};

std::int64_t NowMs()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so differences are true
    // durations.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsHttpUrl(const CurlUrlHandle& url)
{
    if (!url)
        return false;
    // ParseCurlUrl accepts any scheme, so a well-formed ftp URL gets this far and must be turned
    // away here.
    const std::wstring scheme = GetCurlUrlPart(url.get(), CURLUPART_SCHEME);
    return scheme == L"http" || scheme == L"https";
}

bool IsApplicationClosing()
{
    return AppExit::GetStage() != AppExit::Running;
}

// Called for NoMemory, TooLarge and Closing only, so the default branch stands for Closing. The
// TooLarge text can quote info.total because the run stores the declared size before it refuses
// it.
std::wstring StopReason(const DownloadRun& run, const DownloadTaskInfo& info)
{
    switch (run.GetStop()) {
        case DownloadRun::NoMemory:
            return L"Out of memory: the body does not fit in memory";
        case DownloadRun::TooLarge:
            return L"The server declared " + std::to_wstring(info.total) +
                   L" bytes, more than the " + std::to_wstring(run.GetMaxBytes()) +
                   L" bytes allowed";
        default:
            return L"The application is closing";
    }
}

}  // namespace

HttpDownloader::HttpDownloader()
    : HttpDownloader(boost::shared_ptr<TnvLogFile>(), boost::shared_ptr<ClientInetStats>())
{}

HttpDownloader::HttpDownloader(boost::shared_ptr<TnvLogFile> log,
                               boost::shared_ptr<ClientInetStats> stats)
    : m_stats(std::move(stats)), m_log(std::move(log)), m_agent(GetDefaultAgent())
{
    // After this m_stats is set even when the caller gave none, and Download dereferences it
    // without a check.
    if (!m_stats) {
        m_stats = InetStatsManager::GetInstance().GetClientStats(ClientInetStats::GetAnonymousId());
    }
}

bool HttpDownloader::Download(const std::wstring& url, ByteArray& data, int maxBytes)
{
    return Download(url, data, std::wstring(), maxBytes);
}

bool HttpDownloader::Download(const std::wstring& url, const std::wstring& path, int maxBytes)
{
    // An empty path must be refused here, because further on it means "do not save" and the body
    // would be dropped with the local array.
    if (path.empty())
        return false;
    ByteArray data;
    return Download(url, data, path, maxBytes);
}

bool HttpDownloader::Download(const std::wstring& url, ByteArray& data, const std::wstring& path,
                              int maxBytes)
{
    if (url.empty())
        return false;
    // Counts the connection until return, whichever way the download ends, a URL that does not
    // parse included.
    OpenConnection connection(*m_stats);
    return InternalDownload(url, data, path, maxBytes);
}

bool HttpDownloader::InternalDownload(const std::wstring& url, ByteArray& data,
                                      const std::wstring& path, int maxBytes)
{
    RunningDownload running;
    // The atomic increment returns a different number to each of several simultaneous calls,
    // starting with 1.
    const int number = ++g_started;
    const std::int64_t startMs = NowMs();
    Log(L"Initializing download for: " + url, number);
    DownloadTaskInfo info(url);
    const CurlUrlHandle parsed = ParseCurlUrl(url);
    if (!IsHttpUrl(parsed)) {
        Log(L"The requested url parsing failed", number);
        return false;
    }
    // The run keeps a reference to info, so Notify and the messages below see the progress it has
    // recorded. A true m_cancelCheck stops the run in the same way as the application's exit, with
    // Closing.
    DownloadRun run(
        info, maxBytes > 0 ? maxBytes : kDefaultMaxBytes,
        [this](const DownloadTaskInfo& progress) { return Notify(progress); },
        [this] { return IsApplicationClosing() || (m_cancelCheck && m_cancelCheck()); });
    HttpTransferOptions options;
    options.agent = String::WideToUtf8(m_agent);
    options.connectTimeoutMs = m_connectTimeoutMs;
    options.sendTimeoutMs = m_sendTimeoutMs;
    options.receiveTimeoutMs = m_receiveTimeoutMs;
    options.wholeTimeoutMs = m_wholeTimeoutMs;
    if (m_redirectCheck) {
        options.redirectCheck = [this](const std::string& target) {
            return m_redirectCheck(String::Utf8ToWide(target));
        };
    }
    const HttpTransferResult result = RunHttpTransfer(parsed.get(), options, run, m_session);

    // The run's own reason is looked at before the transfer's outcome, because a sink that stops
    // early also cuts the transfer short. A body cut at the maximum, for instance, is Complete and
    // counts as success.
    switch (run.GetStop()) {
        case DownloadRun::Rejected:
            Log(L"The requested URL could not be retrieved; " +
                    String::Utf8ToWide(result.rawHeaders),
                number);
            // This case and the user's cancel return without a last Notify; the failures that go
            // through Fail do send one.
            return false;
        case DownloadRun::UserCancelled:
            Log(L"Downloading was interrupted by user", number);
            return false;
        case DownloadRun::NoMemory:
        case DownloadRun::TooLarge:
        case DownloadRun::Closing:
            return Fail(info, StopReason(run, info), number);
        case DownloadRun::NotStopped:
            // The run did not stop anything, so only the transfer knows how it ended. A body of
            // undeclared length below the maximum arrives here as a success, a broken connection
            // as a failure.
            if (result.outcome != HttpTransferResult::Completed)
                return Fail(info, String::Utf8ToWide(result.error), number);
            break;
        case DownloadRun::Complete:
            break;
    }
    // Read before Release, which sets the size to zero. The cast to int below holds, since the run
    // never collects more than its int maximum.
    const std::int64_t size = run.Body().Size();
    data = size > 0 ? ByteArray(run.Body().Release(), static_cast<int>(size)) : ByteArray();
    return Finish(info, data, path, startMs, number);
}

bool HttpDownloader::Finish(DownloadTaskInfo& info, ByteArray& data, const std::wstring& path,
                            std::int64_t startMs, int downloadNumber)
{
    // On a failed save the caller's array still holds the body, but the traffic is not added to
    // the statistics.
    if (!path.empty() && data.SaveToFile(path) < 0) {
        Log(L"Save to file failed", downloadNumber);
        info.state = DownloadTaskInfo::SaveFailed;
        Notify(info);
        return false;
    }
    const std::int64_t traffic = EstimateTraffic(data.Size());
    Log(L"Download finished in " + std::to_wstring(NowMs() - startMs) + L"ms; " +
            std::to_wstring(traffic) + L" bytes was downloaded",
        downloadNumber);
    // The counter takes the traffic estimate, not the bare body size, in kilobytes of 1024 bytes.
    m_stats->IncDownloadedCounter(static_cast<double>(traffic) / 1024.0);
    info.state = DownloadTaskInfo::Finished;
    // The answer is ignored, as there is nothing left to pause or cancel.
    Notify(info);
    return true;
}

bool HttpDownloader::Fail(DownloadTaskInfo& info, const std::wstring& reason, int downloadNumber)
{
    // Only the message is set. The state stays at the last step reached, such as Created when no
    // response came, so a callback recognises the failure by the text.
    info.message = reason.substr(0, kMaxMessageLength);
    Log(L"Download failed; reason: " + info.message, downloadNumber);
    Notify(info);
    return false;
}

int HttpDownloader::Notify(const DownloadTaskInfo& info)
{
    // Without a callback the answer must be above 0: a 0 would make the run pause and ask again
    // until something stops it.
    return callback ? callback(info) : 1;
}

void HttpDownloader::SetTimeouts(int receiveMs, int sendMs, int connectMs)
{
    // The order is receive, send, connect, all in milliseconds. The values are copied when a
    // download starts its transfer, so a later change affects the next one.
    m_receiveTimeoutMs = receiveMs;
    m_sendTimeoutMs = sendMs;
    m_connectTimeoutMs = connectMs;
}

void HttpDownloader::Log(const std::wstring& text, int downloadNumber)
{
    if (m_log)
        m_log->WriteLine((std::to_wstring(downloadNumber) + L": " + text).c_str());
}

bool HttpDownloader::CheckInternetConnection()
{
    return HasNetworkConnection();
}

int HttpDownloader::GetThreadCounter()
{
    // A momentary count of download calls in progress across all downloaders, paused ones
    // included.
    return g_running.load();
}

std::wstring HttpDownloader::GetDefaultAgent()
{
    return L"Brenvolt/" + String::Utf8ToWide(BRV_PROGRAM_VERSION);
}
