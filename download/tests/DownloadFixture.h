#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "core/ByteArray.h"
#include "core/String.h"
#include "core/TnvLogFile.h"
#include "download/HttpDownloader.h"
#include "testsupport/ScriptedHttpServer.h"

// A downloader whose time-outs tests may shorten.
class TestDownloader : public HttpDownloader
{
public:
    using HttpDownloader::HttpDownloader;
    using HttpDownloader::SetTimeouts;
};

// Every notification a download made, in order; the callback answers with Answer.
class NotificationRecorder
{
public:
    int operator()(const DownloadTaskInfo& info);
    std::vector<DownloadTaskInfo> Seen() const;
    // Answers given in order to the first notifications in the receiving state; 1 afterwards.
    void AnswerReceiving(std::vector<int> answers);
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<DownloadTaskInfo> m_seen;
    std::vector<int> m_answers;
};

// A test server, a log in a fresh folder and a downloader with its own statistics client.
class DownloadTest : public ::testing::Test
{
protected:
    DownloadTest();

    std::wstring Url(const std::string& path) const { return String::Utf8ToWide(server.Url(path)); }
    // Everything written to the log so far (empty when nothing was).
    std::string LogText() const;
    static std::string Text(const ByteArray& data);
    static std::string Pattern(std::size_t size);
    // Milliseconds taken by the call.
    template <class F>
    static long long TimeMs(F call)
    {
        const auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    }

    ScriptedHttpServer server;
    std::string logFolder;
    boost::shared_ptr<TnvLogFile> log;
    boost::shared_ptr<ClientInetStats> stats;
    TestDownloader downloader;
    NotificationRecorder recorder;
};
