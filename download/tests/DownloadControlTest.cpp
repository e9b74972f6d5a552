/*
 * Checks how a running download is paused or ended from outside, and that parallel downloads keep
 * the shared counters right. A stop can come from the callback's answer, from the cancel check or
 * from the application closing. The scripted server stalls far longer than the time allowed, so
 * the elapsed time tells a real stop from a transfer that merely ran its course.
 */
#include "DownloadFixture.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/AppExit.h"

using Server = ScriptedHttpServer;

TEST_F(DownloadTest, CallbackPausesWithoutCountingAgain)
{
    server.Add("/pause", Server::Respond(200, Pattern(3000)));
    // An answer of 0 pauses and asks again with the same count, 1 goes on. The first 1024 bytes
    // are thus reported three times, and the two pauses account for the 400 ms expected below.
    recorder.AnswerReceiving({0, 0, 1});
    ByteArray data;
    bool ok = false;
    const long long ms = TimeMs([&] { ok = downloader.Download(Url("/pause"), data, 0); });
    ASSERT_TRUE(ok);
    EXPECT_GE(ms, 400);
    EXPECT_EQ(data.Size(), 3000);
    const std::vector<DownloadTaskInfo> seen = recorder.Seen();
    ASSERT_GE(seen.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(seen[i].state, DownloadTaskInfo::Receiving);
        EXPECT_EQ(seen[i].received, 1024);
    }
    EXPECT_EQ(seen[4].received, 2048);
}

TEST_F(DownloadTest, CallbackCancelsAtOnce)
{
    const std::string head = Server::Head(200, {"Content-Length: 4000"});
    // The 2000 bytes sent before the wait are enough for the first receiving notification, which
    // is the one answered with -1.
    server.Add("/cancel", {Server::SendBytes(head + Pattern(2000)), Server::Wait(30000),
                           Server::SendBytes(Pattern(2000))});
    recorder.AnswerReceiving({-1});
    ByteArray data;
    bool ok = true;
    const long long ms = TimeMs([&] { ok = downloader.Download(Url("/cancel"), data, 0); });
    EXPECT_FALSE(ok);
    // The server holds the rest back for 30 s: anything well below that is a cancel, and a
    // loaded machine may take seconds to schedule it.
    EXPECT_LT(ms, 10000);
    EXPECT_EQ(data.Size(), 0);
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
    EXPECT_NE(LogText().find(": Downloading was interrupted by user"), std::string::npos);
}

TEST_F(DownloadTest, CancelCheckEndsAStalledDownload)
{
    // The head promises 10 bytes but none follow, so no receiving notification can carry a cancel;
    // only the check can end this download.
    server.Add("/stall",
               {Server::SendBytes(Server::Head(200, {"Content-Length: 10"})), Server::Wait(30000)});
    std::atomic<bool> cancel{false};
    downloader.SetCancelCheck([&cancel] { return cancel.load(); });
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    ByteArray data;
    bool ok = true;
    const long long ms = TimeMs([&] { ok = downloader.Download(Url("/stall"), data, 0); });
    // The thread refers to the local flag and must be joined before it goes out of scope.
    canceller.join();
    EXPECT_FALSE(ok);
    EXPECT_LT(ms, 10000);
    EXPECT_EQ(data.Size(), 0);
}

// The closing stage is process-wide and final, so it is entered in a child process.
TEST(DownloadClosing, ClosingApplicationEndsAStalledDownload)
{
    // This style runs the test binary anew for the child instead of only forking, which suits a
    // child that starts threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the download failed within 900 ms. Closing begins after 300
    // ms, while the server stays silent for 10 s.
    EXPECT_EXIT(
        {
            ScriptedHttpServer server;
            server.Add("/stall", {ScriptedHttpServer::SendBytes(
                                      ScriptedHttpServer::Head(200, {"Content-Length: 10"})),
                                  ScriptedHttpServer::Wait(10000)});
            std::thread closer([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                AppExit::OnClose();
            });
            HttpDownloader downloader;
            ByteArray data;
            const auto start = std::chrono::steady_clock::now();
            const bool ok = downloader.Download(String::Utf8ToWide(server.Url("/stall")), data, 0);
            const auto took = std::chrono::steady_clock::now() - start;
            closer.join();
            std::exit(!ok && took < std::chrono::milliseconds(900) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DownloadTest, ParallelDownloadsCountRight)
{
    const int threads = 6;
    const int perThread = 8;
    // The 30 ms wait before the head keeps each request open long enough for the workers to
    // overlap, which the last check relies on.
    server.Add("/tile",
               {Server::Wait(30), Server::SendBytes(Server::Head(200, {"Content-Length: 3000"})),
                Server::SendBytes(Pattern(3000))});
    std::atomic<int> succeeded{0};
    std::atomic<int> mostRunning{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // Each worker has its own downloader; the log and the statistics are shared.
            HttpDownloader own(log, stats);
            own.callback = [&](const DownloadTaskInfo&) {
                const int running = HttpDownloader::GetThreadCounter();
                int seen = mostRunning.load();
                // Raises the maximum without a lock. A failed exchange reloads seen, so the loop
                // ends once this value is stored or another thread has stored one at least as
                // high.
                while (running > seen && !mostRunning.compare_exchange_weak(seen, running)) {
                }
                return 1;
            };
            for (int i = 0; i < perThread; ++i) {
                ByteArray data;
                if (own.Download(Url("/tile"), data, 0) && data.Size() == 3000)
                    ++succeeded;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(succeeded.load(), threads * perThread);
    // Each 3000-byte body counts as 3562 bytes, so 48 downloads make 170976 bytes, or 166.96875
    // KB. A lost update between threads would leave less.
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), threads * perThread * 3562.0 / 1024.0);
    EXPECT_EQ(stats->GetConnectionsCount(), 0);
    EXPECT_EQ(HttpDownloader::GetThreadCounter(), 0);
    EXPECT_GT(mostRunning.load(), 1);
}
