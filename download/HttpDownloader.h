#pragma once

#include <cstdint>
#include <string>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "download/ClientInetStats.h"
#include "download/DownloadTaskInfo.h"

class ByteArray;
class HttpSession;
class TnvLogFile;

// Fetches one HTTP or HTTPS URL per call, synchronously on the calling thread, into memory or
// into a file. Each call has its own connection unless a session is set, whose connections
// stay open for the next call; several threads may download at once, each with its own
// downloader. Traffic is counted in the client statistics the downloader was built
// with; every step writes a line to the optional log. Nothing is retried: a failed download
// returns false and the caller decides.
//
// A download stops within a fraction of a second when the callback answers below 0, when the
// application enters its closing stage, when the server stalls beyond the receive time-out, or
// when the whole answer has not arrived within the whole time-out (none unless set).
class HttpDownloader
{
public:
    // Watches and steers the download: above 0 go on, 0 wait 200 ms and ask again, below 0
    // cancel. Called on the downloading thread.
    boost::function<int(const DownloadTaskInfo&)> callback;

    HttpDownloader();
    // An empty stats pointer counts the traffic under the client "Anonymous"; an empty log
    // pointer logs nothing.
    HttpDownloader(boost::shared_ptr<TnvLogFile> log, boost::shared_ptr<ClientInetStats> stats);

    // Downloads into data. maxBytes at or below 0 means 16,777,216: a response without a length
    // stops after that many bytes, and one that declares more is refused before its body is
    // read. False for an empty URL, a refused or failed download.
    bool Download(const std::wstring& url, ByteArray& data, int maxBytes);
    // Downloads and saves to path; the file is replaced only when the whole body arrived and
    // was written, so a failure never leaves a partial file under that name.
    bool Download(const std::wstring& url, const std::wstring& path, int maxBytes);

    // Asked on the downloading thread about once a second and whenever data moves, also while
    // the connection is made or the server stalls; true ends the download as failed.
    void SetCancelCheck(boost::function<bool()> check) { m_cancelCheck = std::move(check); }
    // Asked with a redirect's absolute target before it is requested; false ends the download
    // as failed. Without a check every HTTP and HTTPS redirect is followed.
    void SetRedirectCheck(boost::function<bool(const std::wstring& url)> check)
    {
        m_redirectCheck = std::move(check);
    }

    // A download that receives nothing for stallMs, or has not ended wholeMs after it began
    // (0: no bound), fails.
    void SetTimeLimits(int stallMs, int wholeMs)
    {
        m_receiveTimeoutMs = stallMs;
        m_wholeTimeoutMs = wholeMs;
    }

    // Downloads go over the session's connections, which stay open after them; null (the
    // default) connects anew for every download. The session must outlive the downloads.
    void SetSession(HttpSession* session) { m_session = session; }

    std::wstring GetAgent() const { return m_agent; }
    void SetAgent(const std::wstring& agent) { m_agent = agent; }
    // Kept for callers that set it; there is no local cache to bypass.
    bool GetBypassCache() const { return m_bypassCache; }
    void SetBypassCache(bool bypass) { m_bypassCache = bypass; }

    // True when the machine has a network interface up with a routable address; answers at
    // once, never waiting on the network.
    static bool CheckInternetConnection();
    // The number of downloads running now, on any thread.
    static int GetThreadCounter();
    // "Brenvolt/" and the program's version.
    static std::wstring GetDefaultAgent();

protected:
    bool Download(const std::wstring& url, ByteArray& data, const std::wstring& path, int maxBytes);
    bool InternalDownload(const std::wstring& url, ByteArray& data, const std::wstring& path,
                          int maxBytes);
    // 1 when no callback is set, else the callback's answer.
    int Notify(const DownloadTaskInfo& info);
    // Time-outs in milliseconds: between two received bytes, for sent bytes to be
    // acknowledged, and for the connection to be made.
    void SetTimeouts(int receiveMs, int sendMs, int connectMs);
    // Writes downloadNumber + ": " + text when a log is set.
    void Log(const std::wstring& text, int downloadNumber);

private:
    bool Fail(DownloadTaskInfo& info, const std::wstring& reason, int downloadNumber);
    bool Finish(DownloadTaskInfo& info, ByteArray& data, const std::wstring& path,
                std::int64_t startMs, int downloadNumber);

    boost::shared_ptr<ClientInetStats> m_stats;
    boost::shared_ptr<TnvLogFile> m_log;
    int m_receiveTimeoutMs = 120000;
    int m_sendTimeoutMs = 3000;
    int m_connectTimeoutMs = 6000;
    int m_wholeTimeoutMs = 0;
    std::wstring m_agent;
    bool m_bypassCache = false;
    boost::function<bool()> m_cancelCheck;
    boost::function<bool(const std::wstring&)> m_redirectCheck;
    HttpSession* m_session = nullptr;
};
