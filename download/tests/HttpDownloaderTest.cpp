/*
 * Runs whole downloads into memory against a scripted local server and checks the result from
 * several sides: the bytes, the order of notifications, the traffic counted, the log text and the
 * requests the server saw. The cases cover bodies with and without a length, size limits, error
 * statuses, redirects, connection reuse, the agent string and refused URLs. Most use the fixture's
 * downloader; the last ones build or call the downloader with its defaults.
 */
#include "DownloadFixture.h"

#include "download/HttpSession.h"
#include "download/InetStatsManager.h"

using Server = ScriptedHttpServer;

TEST_F(DownloadTest, BodyWithLengthArrivesAndCountsTraffic)
{
    const std::string body = Pattern(3000);
    server.Add("/tile.png", Server::Respond(200, body));
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/tile.png"), data, 0));
    EXPECT_EQ(Text(data), body);
    // Traffic is an estimate on top of the body: 3000 + 3000 / 1500 * 54 + 454 = 3562 bytes.
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 3562.0 / 1024.0);
    EXPECT_EQ(stats->GetConnectionsCount(), 0);

    const std::vector<DownloadTaskInfo> seen = recorder.Seen();
    // One notification on connecting, three while receiving and one at the end.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].state, DownloadTaskInfo::Connected);
    EXPECT_EQ(seen[0].total, 3000);
    EXPECT_EQ(seen[0].received, 0);
    // Progress is reported per 1024 bytes, and the last step covers the remaining 952.
    const std::int64_t received[] = {1024, 2048, 3000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[1 + i].state, DownloadTaskInfo::Receiving);
        EXPECT_EQ(seen[1 + i].received, received[i]);
    }
    EXPECT_EQ(seen[4].state, DownloadTaskInfo::Finished);
    EXPECT_EQ(seen[4].url, Url("/tile.png"));

    const std::string logText = LogText();
    EXPECT_NE(logText.find(": Initializing download for: " + server.Url("/tile.png")),
              std::string::npos);
    // The log gives the estimated traffic, not the 3000 bytes of the body.
    EXPECT_NE(logText.find("ms; 3562 bytes was downloaded"), std::string::npos) << logText;
}

TEST_F(DownloadTest, BodyWithoutLengthReportsNoTotal)
{
    const std::string body = Pattern(2500);
    server.Add("/open", Server::Respond(200, body, false));
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/open"), data, 0));
    EXPECT_EQ(Text(data), body);
    ASSERT_FALSE(recorder.Seen().empty());
    // A total of 0 tells the callback that the length is not known in advance.
    EXPECT_EQ(recorder.Seen().front().total, 0);
    EXPECT_EQ(recorder.Seen().back().received, 2500);
}

// A declared length is the total even when it happens to equal the maximum asked for.
TEST_F(DownloadTest, DeclaredLengthEqualToTheMaximumIsTheTotal)
{
    server.Add("/exact", Server::Respond(200, Pattern(3000)));
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/exact"), data, 3000));
    ASSERT_FALSE(recorder.Seen().empty());
    EXPECT_EQ(recorder.Seen().front().total, 3000);
}

TEST_F(DownloadTest, EmptyBodySucceedsWithoutTraffic)
{
    server.Add("/empty", Server::Respond(200, ""));
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/empty"), data, 0));
    EXPECT_EQ(data.Size(), 0);
    // An empty body counts as 0, without even the 454 bytes allowed for request and headers.
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
}

TEST_F(DownloadTest, NotFoundLogsHeadersAndCountsNothing)
{
    server.Add("/missing", {Server::SendBytes(Server::Head(404, {"X-Test: gone"}) + "nothing")});
    ByteArray data;
    EXPECT_FALSE(downloader.Download(Url("/missing"), data, 0));
    EXPECT_EQ(data.Size(), 0);
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
    EXPECT_EQ(stats->GetConnectionsCount(), 0);
    // An error status is turned down before the connected notification, so the callback hears
    // nothing and the log is the only trace.
    EXPECT_TRUE(recorder.Seen().empty());
    EXPECT_NE(LogText().find(": The requested URL could not be retrieved; HTTP/1.1 404 Not "
                             "Found\r\nX-Test: gone\r\nConnection: close"),
              std::string::npos)
        << LogText();
}

TEST_F(DownloadTest, RedirectIsFollowedAndItsBodyDropped)
{
    server.Add(
        "/old",
        {Server::SendBytes(Server::Head(302, {"Location: /new", "Content-Length: 5"}) + "moved")});
    server.Add("/new", Server::Respond(200, "the new place"));
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/old"), data, 0));
    // The five bytes "moved" must not turn up ahead of the final body.
    EXPECT_EQ(Text(data), "the new place");
}

// The check sees each redirect's absolute target before it is requested; a refused one is never
// asked for and the download fails naming it.
TEST_F(DownloadTest, RedirectCheckJudgesTheTargetBeforeItIsRequested)
{
    struct Row
    {
        std::string location;  // as the server sends it
        std::string target;    // the path it leads to
        bool allowed;
    };
    // "../b/c" is resolved against "/a/old": it leaves folder "a" and gives "/b/c". The last row
    // leads to another port and is refused, so nothing needs to listen there.
    const Row rows[] = {{"/new", "/new", true},
                        {"/new", "/new", false},
                        {"../b/c", "/b/c", true},
                        {"http://127.0.0.1:9/far", "", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        // A server for each row keeps the request count below free of earlier rows.
        ScriptedHttpServer site;
        site.Add("/a/old", {Server::SendBytes(Server::Head(302, {"Location: " + row.location}))});
        site.SetDefault(Server::Respond(200, "arrived"));
        // An empty target marks a location that is already absolute and must reach the check
        // unchanged.
        const std::string expected = row.target.empty() ? row.location : site.Url(row.target);
        std::vector<std::wstring> asked;
        // The check refers to locals of this row, so each row has to set its own before it
        // downloads.
        downloader.SetRedirectCheck([&](const std::wstring& url) {
            asked.push_back(url);
            return row.allowed;
        });
        recorder.Clear();
        ByteArray data;
        EXPECT_EQ(downloader.Download(String::Utf8ToWide(site.Url("/a/old")), data, 0),
                  row.allowed);
        EXPECT_EQ(asked, std::vector<std::wstring>{String::Utf8ToWide(expected)});
        // The first request always reaches the server; the second only follows when the target was
        // allowed.
        EXPECT_EQ(site.Requests().size(), row.allowed ? 2u : 1u);
        if (row.allowed) {
            EXPECT_EQ(Text(data), "arrived");
        } else {
            ASSERT_FALSE(recorder.Seen().empty());
            EXPECT_EQ(recorder.Seen().back().message,
                      L"Redirect refused: " + String::Utf8ToWide(expected));
        }
    }
}

TEST_F(DownloadTest, ChunkedBodyOverTheMaximumStopsThere)
{
    const std::string body = Pattern(5000);
    // With 700-byte chunks the limit of 3000 falls 200 bytes into the fifth chunk, so the cut
    // cannot rely on a chunk boundary.
    server.Add("/chunked", {Server::SendBytes(Server::Head(200, {"Transfer-Encoding: chunked"}) +
                                              Server::Chunked(body, 700))});
    ByteArray data;
    // Without a declared length, going over the maximum is a success with a shortened body. A
    // declared length over the maximum fails instead.
    ASSERT_TRUE(downloader.Download(Url("/chunked"), data, 3000));
    EXPECT_EQ(Text(data), body.substr(0, 3000));
    EXPECT_EQ(recorder.Seen().front().total, 0);
    // Only the 3000 bytes kept are counted, not the 5000 offered.
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 3562.0 / 1024.0);
}

TEST_F(DownloadTest, NoMaximumMeansSixteenMebibytes)
{
    // 16777216 is 16 * 1024 * 1024; the extra 5000 bytes make sure the default limit is what ends
    // the download.
    const std::string body = Pattern(16777216 + 5000);
    server.Add("/big", {Server::SendBytes(Server::Head(200, {"Transfer-Encoding: chunked"})),
                        Server::SendBytes(Server::Chunked(body, 65536))});
    // At one notification per 1024 bytes the recorder would store more than 16000 entries here.
    downloader.callback.clear();
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/big"), data, 0));
    ASSERT_EQ(data.Size(), 16777216);
    EXPECT_EQ(body.compare(0, 16777216, reinterpret_cast<const char*>(data.Addr()), 16777216), 0);
}

// With a session, every download after the first goes over the connection it left open, with
// the same request as without one; a download that ended its connection leaves the session
// able to open the next. Without a session each download connects anew.
TEST_F(DownloadTest, ASessionKeepsItsConnectionForTheNextDownload)
{
    // The lengths 1000, 1001 and 1002 differ, so a body taken from the wrong response on a shared
    // connection is noticed.
    for (int i = 0; i < 3; ++i)
        server.Add("/t" + std::to_string(i), Server::RespondKeepingAlive(200, Pattern(1000 + i)));
    server.Add("/huge", {Server::SendBytes(Server::Head(200, {"Content-Length: 99999999"}))});
    const auto fetchAll = [&] {
        for (int i = 0; i < 3; ++i) {
            ByteArray data;
            // ASSERT_TRUE returns from the function around it, so a failure here leaves only the
            // lambda, and the lambda has to return void.
            ASSERT_TRUE(downloader.Download(Url("/t" + std::to_string(i)), data, 0));
            EXPECT_EQ(Text(data), Pattern(1000 + i));
        }
    };
    fetchAll();
    EXPECT_EQ(server.Connections(), 3);
    HttpSession session;
    // The downloader is given a pointer, so the session has to outlive every download made with
    // it.
    downloader.SetSession(&session);
    fetchAll();
    // Three connections came from the downloads without a session; all three with it share a
    // fourth.
    EXPECT_EQ(server.Connections(), 4);
    // The refused download goes over the kept connection and ends it; the next opens another.
    ByteArray refused;
    EXPECT_FALSE(downloader.Download(Url("/huge"), refused, 1000));
    fetchAll();
    EXPECT_EQ(server.Connections(), 5);
    const std::string agent =
        "User-Agent: " + String::WideToUtf8(HttpDownloader::GetDefaultAgent()) + "\r\n";
    const std::vector<std::string> requests = server.Requests();
    // Three rounds of three downloads and the refused one make ten requests.
    ASSERT_EQ(requests.size(), 10u);
    for (const std::string& request : requests)
        EXPECT_NE(request.find(agent), std::string::npos) << request;
}

TEST_F(DownloadTest, DefaultAgentNamesTheProgramAndCanBeChanged)
{
    server.Add("/agent", Server::Respond(200, "x"));
    ByteArray data;
    ASSERT_TRUE(downloader.Download(Url("/agent"), data, 0));
    EXPECT_EQ(downloader.GetAgent(), L"Brenvolt/" + String::Utf8ToWide(BRV_TEST_VERSION));
    downloader.SetAgent(L"TileFetcher/2");
    ASSERT_TRUE(downloader.Download(Url("/agent"), data, 0));
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // BRV_TEST_VERSION has to be a string literal, since the compiler joins it to its neighbours
    // here.
    EXPECT_NE(requests[0].find("User-Agent: Brenvolt/" BRV_TEST_VERSION "\r\n"), std::string::npos)
        << requests[0];
    EXPECT_NE(requests[1].find("User-Agent: TileFetcher/2\r\n"), std::string::npos);
}

TEST_F(DownloadTest, EmptyUrlFailsWithoutLogging)
{
    ByteArray data;
    EXPECT_FALSE(downloader.Download(L"", data, 0));
    EXPECT_FALSE(downloader.Download(L"", L"/tmp/never-written", 0));
    // An empty target path is turned down before anything is requested, so "/x" needs no script on
    // the server.
    EXPECT_FALSE(downloader.Download(Url("/x"), std::wstring(), 0));
    EXPECT_EQ(LogText(), "");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloadTest, UrlsOtherThanHttpAreRefused)
{
    // The first two are well-formed and name services URL knows, yet they get the same log message
    // as the text that is no URL.
    for (const wchar_t* url : {L"ftp://127.0.0.1/file", L"file:///etc/hostname", L"not a url"}) {
        ByteArray data;
        EXPECT_FALSE(downloader.Download(url, data, 0)) << url;
    }
    const std::string logText = LogText();
    std::size_t count = 0;
    // Counts the message by searching on from one character past each hit; each URL must log it
    // once.
    for (std::size_t at = logText.find("The requested url parsing failed"); at != std::string::npos;
         at = logText.find("The requested url parsing failed", at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
}

TEST(HttpDownloaderDefaults, CountsUnderTheAnonymousClient)
{
    const boost::shared_ptr<ClientInetStats> anonymous =
        InetStatsManager::GetInstance().GetClientStats(ClientInetStats::GetAnonymousId());
    // These statistics belong to the whole process and may already hold traffic from other tests,
    // so only the difference is compared.
    const double before = anonymous->GetDownloadedKb();
    ScriptedHttpServer server;
    server.Add("/a", ScriptedHttpServer::Respond(200, std::string(1500, 'a')));
    HttpDownloader downloader;
    ByteArray data;
    ASSERT_TRUE(downloader.Download(String::Utf8ToWide(server.Url("/a")), data, 0));
    // One full packet: 1500 + 54 + 454 = 2008 bytes.
    EXPECT_DOUBLE_EQ(anonymous->GetDownloadedKb() - before, 2008.0 / 1024.0);
    EXPECT_FALSE(downloader.GetBypassCache());
}

TEST(HttpDownloaderDefaults, ConnectionCheckAnswersAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    // The answer depends on the machine, so only the time taken is checked.
    HttpDownloader::CheckInternetConnection();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}
