#include "DownloadFixture.h"

using Server = ScriptedHttpServer;

// Each row stalls somewhere; a 300 ms receive time-out must end the download long before the
// server would go on.
TEST_F(DownloadTest, StalledServerTimesOut)
{
    const std::string head = Server::Head(200, {"Content-Length: 2000"});
    server.Add("/silent", {Server::Wait(5000)});
    server.Add("/after-head", {Server::SendBytes(head), Server::Wait(5000)});
    server.Add("/mid-body", {Server::SendBytes(head + Pattern(1000)), Server::Wait(5000),
                             Server::SendBytes(Pattern(1000))});
    downloader.SetTimeouts(300, 3000, 6000);
    for (const char* path : {"/silent", "/after-head", "/mid-body"}) {
        ByteArray data;
        bool ok = true;
        const long long ms = TimeMs([&] { ok = downloader.Download(Url(path), data, 0); });
        EXPECT_FALSE(ok) << path;
        EXPECT_LT(ms, 2000) << path;
        EXPECT_GE(ms, 250) << path;
        EXPECT_NE(recorder.Seen().back().message.find(L"Timeout"), std::wstring::npos) << path;
    }
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
    EXPECT_NE(LogText().find(": Download failed; reason: Timeout was reached"), std::string::npos);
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

TEST_F(DownloadTest, HugeDeclaredLengthAllocatesOnlyWhatArrives)
{
    for (const char* length : {"100000000000", "2147483648", "4294967296"}) {
        const std::string path = std::string("/huge") + length;
        server.Add(
            path, {Server::SendBytes(Server::Head(200, {std::string("Content-Length: ") + length}) +
                                     Pattern(10))});
        recorder.Clear();
        ByteArray data;
        EXPECT_FALSE(downloader.Download(Url(path), data, 0)) << length;
        EXPECT_EQ(recorder.Seen().front().total, std::stoll(length));
        EXPECT_EQ(recorder.Seen().back().received, 10);
    }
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
    EXPECT_LT(ms, 2000);
    ASSERT_FALSE(recorder.Seen().empty());
    EXPECT_FALSE(recorder.Seen().back().message.empty());
    EXPECT_EQ(stats->GetConnectionsCount(), 0);
}
