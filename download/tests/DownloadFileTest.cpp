/*
 * Checks downloads that go to a file. A complete body must land under its target name, a broken
 * transfer must neither create a file nor touch an existing one, and an impossible path must end
 * in the save-failed state. Counting the folder's entries also shows that no temporary file stays
 * behind.
 */
#include "DownloadFixture.h"

#include <filesystem>
#include <fstream>

#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

using Server = ScriptedHttpServer;
namespace fs = std::filesystem;

namespace {

std::size_t FileCount(const fs::path& folder)
{
    // Counts direct entries of any kind; a subfolder counts as one and is not entered.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST_F(DownloadTest, FileReceivesTheWholeBody)
{
    const fs::path folder = TestPaths::MakeTempDir();
    // The folders "tiles" and "7" do not exist yet, so the download has to create them.
    const fs::path target = folder / "tiles" / "7" / "66.png";
    const std::string body = Pattern(5000);
    server.Add("/66.png", Server::Respond(200, body));
    ASSERT_TRUE(downloader.Download(Url("/66.png"), String::Utf8ToWide(target.string()), 0));
    EXPECT_EQ(TestFiles::Read(target.string()), body);
    EXPECT_EQ(FileCount(target.parent_path()), 1u);
}

TEST_F(DownloadTest, FailedDownloadLeavesNoPartialFile)
{
    const fs::path folder = TestPaths::MakeTempDir();
    const fs::path fresh = folder / "fresh.bin";
    const fs::path existing = folder / "existing.bin";
    std::ofstream(existing, std::ios::binary) << "old content";
    // The server closes after 1500 of the 4000 bytes promised, so the failure comes when part of
    // the body has already arrived.
    server.Add("/cut",
               {Server::SendBytes(Server::Head(200, {"Content-Length: 4000"}) + Pattern(1500))});
    EXPECT_FALSE(downloader.Download(Url("/cut"), String::Utf8ToWide(fresh.string()), 0));
    EXPECT_FALSE(downloader.Download(Url("/cut"), String::Utf8ToWide(existing.string()), 0));
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(TestFiles::Read(existing.string()), "old content");
    EXPECT_EQ(FileCount(folder), 1u);
}

TEST_F(DownloadTest, UnwritableFileReportsSaveFailure)
{
    const fs::path folder = TestPaths::MakeTempDir();
    const fs::path blocker = folder / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    server.Add("/x", Server::Respond(200, "body"));
    // A path below a regular file cannot be created whatever rights the user running the tests
    // has.
    const std::wstring path = String::Utf8ToWide((blocker / "x.bin").string());
    EXPECT_FALSE(downloader.Download(Url("/x"), path, 0));
    EXPECT_EQ(recorder.Seen().back().state, DownloadTaskInfo::SaveFailed);
    EXPECT_NE(LogText().find(": Save to file failed"), std::string::npos);
    // The body arrived in full, yet a download that could not be saved adds no traffic.
    EXPECT_DOUBLE_EQ(stats->GetDownloadedKb(), 0.0);
}
