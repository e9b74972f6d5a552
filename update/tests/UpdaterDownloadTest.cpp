/*
 * Runs whole check and download rounds against a local site and judges them by the closing event,
 * the recorded callbacks and what lies in the download folder. Serve publishes a description with
 * matching files; a later site.Add for one address replaces that answer, so that a single part
 * misbehaves. The callback's answer steers a running download: 1 continues, 0 holds it and -1
 * aborts it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UpdateSite.h"

#include "testsupport/LocalNetworkOnly.h"
#include "testsupport/TestFiles.h"

using Server = ScriptedHttpServer;
using Files = std::vector<std::pair<std::string, std::string>>;

namespace {

std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    // The step of 7 alone would repeat every 26 bytes; i / 251 shifts the letters once more per
    // 251 bytes, so that displaced blocks show. Index 4 gives 28 % 26 = 2, a 'c'; index 251 gives
    // 'q' where the plain step would give 'p'.
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

// Milliseconds the call takes.
template <class F>
long long TimeMs(F call)
{
    // The steady clock is not moved by changes of the system time.
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The messages of the failure callbacks.
std::vector<std::wstring> Failures(const std::vector<DownloadTaskInfo>& seen)
{
    std::vector<std::wstring> texts;
    for (const DownloadTaskInfo& info : seen) {
        if (info.state == Updater::DownloadError || info.state == DownloadTaskInfo::SaveFailed)
            texts.push_back(info.message);
    }
    return texts;
}

}  // namespace

TEST_F(UpdateSiteTest, EveryFileArrivesWithRisingProgressAndIsChecked)
{
    // One file is large enough to need many reads, the other has just ten bytes.
    const Files files = {{"Setup-1.12.126.run", Pattern(3 * 1000 * 1000)},
                         {"small.run", "0123456789"}};
    Serve(DescribeFiles(files), files);
    // Without a declared length the listed size is reported.
    site.Add("/update/small.run", Server::Respond(200, files[1].second, false));
    ASSERT_EQ(CheckAndDownload(), Updater::DownloadFinished);

    const std::vector<DownloadTaskInfo> seen = progress.Seen();
    size_t at = 0;
    // One index walks the whole log: each file must give Connected, its Receiving calls and
    // Finished before the next file begins.
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        const std::int64_t size = static_cast<std::int64_t>(content.size());
        ASSERT_LT(at, seen.size());
        EXPECT_EQ(seen[at].state, DownloadTaskInfo::Connected);
        EXPECT_EQ(seen[at].total, size);
        std::int64_t received = 0;
        for (++at; at < seen.size() && seen[at].state == DownloadTaskInfo::Receiving; ++at) {
            // Strictly rising from 0, so a repeated count or a report of nothing received fails
            // too.
            EXPECT_GT(seen[at].received, received);
            EXPECT_EQ(seen[at].total, size);
            received = seen[at].received;
        }
        EXPECT_EQ(received, size);
        ASSERT_LT(at, seen.size());
        EXPECT_EQ(seen[at].state, DownloadTaskInfo::Finished);
        EXPECT_EQ(TestFiles::Read(Local(params.downloadFolder) + name), content);
        ++at;
    }
    // No callback may follow the last file's Finished.
    EXPECT_EQ(at, seen.size());
    EXPECT_TRUE(updater->CopyUpdateInfo());
}

TEST_F(UpdateSiteTest, AFileThatIsNotAsListedFailsTheDownloadAndLeavesNothing)
{
    const Files files = {{"a.run", Pattern(5000)}, {"b.run", Pattern(3000)}};
    std::string changed = files[1].second;
    // Flipping one bit keeps the length at 3000, so only the digest can tell the difference.
    changed[1234] ^= 1;
    struct Row
    {
        const char* what;
        Server::Script answer;  // for b.run
        const wchar_t* message;
    };
    const Row rows[] = {
        {"a changed byte", Server::Respond(200, changed), L"does not match its size"},
        {"one byte more", Server::Respond(200, files[1].second + "x"), L"sends more than"},
        {"one byte less", Server::Respond(200, files[1].second.substr(1)),
         L"does not match its size"},
        {"404", Server::Respond(404, ""), L"did not deliver"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Serving everything again puts the good b.run back before the row's answer replaces it.
        Serve(DescribeFiles(files), files);
        site.Add("/update/b.run", row.answer);
        progress.Clear();
        ASSERT_EQ(CheckAndDownload(), Updater::DownloadFailed);
        const std::vector<std::wstring> failures = Failures(progress.Seen());
        // The failure is reported once, not once per listed file.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(row.message), std::wstring::npos) << Local(failures[0]);
        // a.run is served as listed, yet it must not stay behind either: the download is kept
        // whole or not at all.
        EXPECT_EQ(TestFiles::ListFolder(Local(params.downloadFolder)), "");
        EXPECT_FALSE(updater->CopyUpdateInfo());
        EXPECT_FALSE(updater->IsReadyToInstallUpdates());
    }
}

TEST_F(UpdateSiteTest, AnAbortEndsTheDownloadWithoutAFailureText)
{
    const Files files = {{"a.run", Pattern(100000)}};
    Serve(DescribeFiles(files), files);
    // An abort ends in the same event as an error, so the missing message is what tells the two
    // apart.
    progress.AnswerWith(-1);
    ASSERT_EQ(CheckAndDownload(), Updater::DownloadFailed);
    EXPECT_TRUE(Failures(progress.Seen()).empty());
    EXPECT_EQ(TestFiles::ListFolder(Local(params.downloadFolder)), "");
}

// A server that stops sending, or a callback that keeps answering "wait", must not hold up the
// program's exit.
TEST_F(UpdateSiteTest, DestroyingTheUpdaterInAStalledDownloadReturnsQuickly)
{
    const Files files = {{"a.run", Pattern(20000)}};
    // The first round blocks in the network, the second in the callback's answer; the destructor
    // has to get out of both.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "stalled");
        Serve(DescribeFiles(files), files);
        if (!paused)
            site.Add("/update/a.run",
                     {Server::SendBytes(Server::Head(200, {"Content-Length: 20000"}) +
                                        files[0].second.substr(0, 5000)),
                      Server::Wait(30000)});
        progress.Clear();
        progress.AnswerWith(paused ? 0 : 1);
        updater->AsyncCheckUpdates();
        ASSERT_EQ(events.Next(), Updater::CheckFinished);
        updater->AsyncDownloadUpdates();
        // Waits up to 4 seconds (200 times 20 ms) until the download is under way, since
        // destroying an idle updater would prove nothing. A paused one may stop at its first
        // callback, hence the lower count below.
        for (int i = 0; i < 200 && progress.Seen().size() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_GE(progress.Seen().size(), paused ? 1u : 2u);
        // Far below the 30 s stall, whatever a loaded machine adds.
        EXPECT_LT(TimeMs([this] { updater.reset(); }), 10000);
        // The destroyed updater must stay silent; a late event would also be taken for the next
        // round's check.
        EXPECT_EQ(events.Next(std::chrono::milliseconds(100)), -1);
        // The next round works on the fixture's updater, so it is set up again with the same
        // version and logs.
        updater = std::make_unique<Updater>(params);
        updater->SetOwnVersion(Version(1, 12, 125));
        updater->SetEventCallback(std::ref(events));
        updater->SetDownloadCallback(std::ref(progress));
    }
}

// Every address outside this machine goes through a recording proxy here: the updater must
// refuse to fetch from or be redirected to plain http elsewhere before any request is made.
TEST_F(UpdateSiteTest, NoRequestLeavesThisMachine)
{
    ScriptedHttpServer proxy;
    // Answers everything with success, so a request that got out would be recorded and not fail by
    // itself.
    proxy.SetDefault(Server::Respond(200, "from outside"));
    // Both spellings are set, as either may be the one that is read.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
        setenv(name, proxy.Url("").c_str(), 1);

    const Files files = {{"a.run", Pattern(1000)}};
    Serve(DescribeFiles(files), files);
    // The first address is local and allowed; only the redirect's target is not, so the refusal
    // has to come while following it.
    site.Add("/update/a.run",
             {Server::SendBytes(Server::Head(302, {"Location: http://example.org/a.run"}))});
    EXPECT_EQ(CheckAndDownload(), Updater::DownloadFailed);
    const std::vector<std::wstring> failures = Failures(progress.Seen());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], L"Redirect refused: http://example.org/a.run");

    // The same rule is tested for the description, which is fetched by the check and not by the
    // download.
    site.Add("/update/manifest.xml",
             {Server::SendBytes(Server::Head(301, {"Location: http://example.org/m.xml"}))});
    updater->AsyncCheckUpdates();
    EXPECT_EQ(events.Next(), Updater::CheckFailed);

    KeepNetworkLocal();
    EXPECT_TRUE(proxy.Requests().empty());
    // The local site must not have been asked for the outside address either.
    for (const std::string& request : site.Requests())
        EXPECT_EQ(request.find("example.org"), std::string::npos) << request;
}

TEST_F(UpdateSiteTest, AFolderThatRefusesTheFilesReportsSavingFailed)
{
    const Files files = {{"a.run", Pattern(1000)}};
    // A regular file in place of a parent folder makes creating the download folder impossible.
    const std::string blocker = root + "/a file";
    TestFiles::Write(blocker, "not a folder");
    struct Row
    {
        const char* what;
        std::string folder;
        std::string inTheWay;  // a folder where the file should go
    };
    // In the second row a folder already bears the name a.run, so the download folder is usable
    // but the file cannot take its place.
    const Row rows[] = {{"the folder cannot be made", blocker + "/Update/", ""},
                        {"the file cannot be saved", root + "/ok/", root + "/ok/a.run"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.inTheWay.empty())
            std::filesystem::create_directories(row.inTheWay);
        params.downloadFolder = Wide(row.folder);
        Updater saver(params);
        saver.SetOwnVersion(Version(1, 12, 125));
        saver.SetEventCallback(std::ref(events));
        saver.SetDownloadCallback(std::ref(progress));
        progress.Clear();
        // The site delivers exactly what is listed, which leaves the disk as the only cause of
        // failure.
        Serve(DescribeFiles(files), files);
        saver.AsyncCheckUpdates();
        ASSERT_EQ(events.Next(), Updater::CheckFinished);
        saver.AsyncDownloadUpdates();
        EXPECT_EQ(events.Next(), Updater::DownloadFailed);
        const std::vector<DownloadTaskInfo> seen = progress.Seen();
        ASSERT_FALSE(seen.empty());
        // The save failure is the last callback, and the count below shows that no second failure
        // is reported.
        EXPECT_EQ(seen.back().state, DownloadTaskInfo::SaveFailed);
        EXPECT_EQ(Failures(seen).size(), 1u);
    }
}
