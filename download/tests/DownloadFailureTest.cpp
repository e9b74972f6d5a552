#include "DownloadFixture.h"

using Server = ScriptedHttpServer;

// Each row stalls somewhere; a 300 ms receive time-out must end the download long before the
// server would go on (30 s: far beyond what a loaded machine adds to the time-out).
TEST_F(DownloadTest, StalledServerTimesOut)
{
    const std::string head = Server::Head(200, {"Content-Length: 2000"});
    server.Add("/silent", {Server::Wait(30000)});
    server.Add("/after-head", {Server::SendBytes(head), Server::Wait(30000)});
    server.Add("/mid-body", {Server::SendBytes(head + Pattern(1000)), Server::Wait(30000),
                             Server::SendBytes(Pattern(1000))});
    downloader.SetTimeouts(300, 3000, 6000);
    for (const char* path : {"/silent", "/after-head", "/mid-body"}) {
        ByteArray data;
        bool ok = true;
        const long long ms = TimeMs([&] { ok = downloader.Download(Url(path), data, 0); });
        EXPECT_FALSE(ok) << path;
        EXPECT_LT(ms, 10000) << path;
        EXPECT_GE(ms, 250) << path;
        EXPECT_NE(recorder.Seen().back().message.find(L"Timeout"), std::wstring::npos) << path;
    }
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
    EXPECT_NE(LogText().find(": Download failed; reason: Timeout was reached"), std::string::npos);
}

// A byte every 50 ms never meets the receive time-out; the whole time-out ends it all the same.
TEST_F(DownloadTest, TricklingServerMeetsTheWholeTimeout)
{
    server.Add("/trickle",
               Server::Trickle(Server::Head(200, {"Content-Length: 100000"}), 2000, 50));
    downloader.SetTimeLimits(60000, 500);
    ByteArray data;
    bool ok = true;
    const long long ms = TimeMs([&] { ok = downloader.Download(Url("/trickle"), data, 0); });
    EXPECT_FALSE(ok);
    EXPECT_GE(ms, 450);
    EXPECT_LT(ms, 60000) << "ended by the whole time-out, not by a stall";
    EXPECT_EQ(data.Size(), 0);
    EXPECT_GT(recorder.Seen().back().received, 0);
    EXPECT_NE(recorder.Seen().back().message.find(L"did not arrive in time"), std::wstring::npos);
}

TEST_F(DownloadTest, ServerClosingMidBodyFailsInsteadOfTruncating)
{
    server.Add("/cut",
               {Server::SendBytes(Server::Head(200, {"Content-Length: 1000"}) + Pattern(500))});
    ByteArray data;
    EXPECT_FALSE(downloader.Download(Url("/cut"), data, 0));
    EXPECT_EQ(data.Size(), 0);
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
    const DownloadTaskInfo last = recorder.Seen().back();
    EXPECT_EQ(last.received, 500);
    EXPECT_FALSE(last.message.empty());
    EXPECT_NE(LogText().find(": Download failed; reason: "), std::string::npos);
}

// Whatever the server declares, the caller's limit holds: a length over it is refused before
// any of the body is read, while the server is still sending.
TEST_F(DownloadTest, DeclaredLengthOverTheLimitIsRefusedBeforeTheBody)
{
    struct Case
    {
        const char* length;
        int maxBytes;
    };
    for (const Case& c : {Case{"100000000000", 0}, Case{"2147483648", 0}, Case{"16777217", 0},
                          Case{"3001", 3000}}) {
        SCOPED_TRACE(c.length);
        const std::string path = std::string("/huge") + c.length;
        server.Add(
            path,
            {Server::SendBytes(Server::Head(200, {std::string("Content-Length: ") + c.length}) +
                               Pattern(10)),
             Server::Wait(30000), Server::SendBytes(Pattern(4000))});
        recorder.Clear();
        ByteArray data;
        bool ok = true;
        const long long ms = TimeMs([&] { ok = downloader.Download(Url(path), data, c.maxBytes); });
        EXPECT_FALSE(ok);
        EXPECT_LT(ms, 10000);
        EXPECT_EQ(data.Size(), 0);
        ASSERT_FALSE(recorder.Seen().empty());
        EXPECT_EQ(recorder.Seen().back().received, 0);
        EXPECT_EQ(recorder.Seen().back().total, std::stoll(c.length));
        EXPECT_NE(recorder.Seen().back().message.find(L"more than the"), std::wstring::npos);
    }
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
}

TEST_F(DownloadTest, RefusedConnectionFailsQuickly)
{
    ByteArray data;
    bool ok = true;
    std::wstring url;
    {
        Server closed;  // nothing listens on its port once it is gone
        url = String::Utf8ToWide(closed.Url("/x"));
    }
    const long long ms = TimeMs([&] { ok = downloader.Download(url, data, 0); });
    EXPECT_FALSE(ok);
    EXPECT_LT(ms, 10000);
    ASSERT_FALSE(recorder.Seen().empty());
    EXPECT_FALSE(recorder.Seen().back().message.empty());
    EXPECT_EQ(stats->GetConnectionsCount(), 0);
}
