// The whole way of an update: the site offers 1.12.126 to a program of 1.12.125, the library
// downloads and hands over, the real updater program waits for the program to end, runs the
// installer, cleans up and starts the new program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "UpdateSite.h"

#include "core/Version.h"
#include "core/VersionRecord.h"
#include "testsupport/ChildRun.h"
#include "testsupport/Sanitizer.h"
#include "testsupport/TestFiles.h"

namespace {

// A program that logs each start and carries the version record the updater compares.
std::string TargetProgram(const std::string& version, const std::string& log)
{
    return "#!/bin/sh\necho started >> '" + log + "'\nexit 0\nBRV-VERSION-RECORD:" + version +
           ".0" + std::string(1, '\0');
}

// An installer that swaps in the program of 1.12.126 in the folder given by "/D=".
std::string Installer(const std::string& log)
{
    return "#!/bin/sh\n"
           "[ \"$1\" = /S ] || exit 3\n"
           "dir=\"${2#/D=}\"\n"
           "printf '%s' '#!/bin/sh\necho started >> '\"'\"'" +
           log +
           "'\"'\"'\nexit 0\n' "
           "> \"$dir/Brenvolt.new\"\n"
           "printf 'BRV-VERSION-RECORD:1.12.126.0\\000' >> \"$dir/Brenvolt.new\"\n"
           "chmod 755 \"$dir/Brenvolt.new\" && mv \"$dir/Brenvolt.new\" \"$dir/Brenvolt\"\n";
}

void WriteProgram(const std::string& path, const std::string& content)
{
    TestFiles::Write(path, content);
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0) << path;
}

// Waits up to a minute for the log to hold a start.
std::string AwaitStart(const std::string& log)
{
    for (int i = 0; i < 600 && TestFiles::Read(log).find("started") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A second start would follow at once; give it the time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return TestFiles::Read(log);
}

}  // namespace

TEST_F(UpdateSiteTest, AnUpdateIsDownloadedInstalledAndTheNewProgramStarts)
{
    // The hand-over runs in a forked child, which may not start threads under this sanitizer;
    // the library's threads are covered by the other tests of this build.
    if (BuiltWithThreadSanitizer())
        GTEST_SKIP() << "a forked child cannot start threads under the thread sanitizer";
    const std::string program = Local(params.programFolder);
    const std::string log = root + "/starts.log";
    WriteProgram(program + "Brenvolt", TargetProgram("1.12.125", log));
    std::filesystem::copy_file(BRV_UPDATER_PROGRAM, program + "BrenvoltUpdater");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("BRV_UPDATER_AUTO_ANSWER", "1", 1);

    const std::vector<std::pair<std::string, std::string>> files = {{"Setup.run", Installer(log)}};
    Serve(DescribeFiles(files), files);
    ASSERT_EQ(CheckAndDownload(), Updater::DownloadFinished);
    ASSERT_TRUE(updater->CopyUpdateInfo());

    // The program hands over and ends, as it does at exit; the updater waits for that.
    const ChildRun handOver = RunInChild(
        [this] {
            Updater atExit(params);
            atExit.SetOwnVersion(Version(1, 12, 125));
            return std::vector<long>{atExit.InstallUpdates() ? 1L : 0L};
        },
        1LL << 34);
    ASSERT_TRUE(handOver.ok);
    ASSERT_EQ(handOver.results.at(0), 1) << "the updater did not start";

    EXPECT_EQ(AwaitStart(log), "started\n");
    Version installed;
    ASSERT_TRUE(LoadFileVersion(params.programFolder + L"Brenvolt", installed));
    EXPECT_EQ(installed, Version(1, 12, 126));
    EXPECT_FALSE(std::filesystem::exists(program + "Update.xml"));
    EXPECT_FALSE(std::filesystem::exists(Local(params.downloadFolder) + "Setup.run"));

    // The next start finds nothing to install and clears what is left.
    Updater nextStart(params);
    nextStart.SetOwnVersion(installed);
    EXPECT_FALSE(nextStart.IsReadyToInstallUpdates());
    nextStart.CleanUp();
    EXPECT_FALSE(std::filesystem::exists(Local(params.readyFile)));
}
