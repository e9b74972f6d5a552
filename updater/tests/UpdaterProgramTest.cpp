// The updater program itself, run as a child from a program folder of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/LocalPath.h"
#include "core/Process.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "updater/tests/UpdateFixture.h"

using UpdateFixture::Installer;

namespace {

const char kSuccess[] = "The Brenvolt update was successfully installed.";
const char kError[] = "There is an error while installing update files";

// root/prog/ holds the target program, root/prog/updater/ the updater and its description (the
// target folder is left empty, so the updater finds the program in the folder above its own),
// root/dl/ the installers and a file the description does not name.
struct ProgramFolder
{
    std::string root = TestPaths::MakeTempDir();
    std::string prog = root + "/prog/";
    std::string updater = prog + "updater/";
    std::string downloads = root + "/dl";
    std::string installerLog = root + "/installers.log";
    std::string targetLog = root + "/target.log";

    ProgramFolder(const std::string& installedVersion, const std::string& afterMarker = "")
    {
        std::filesystem::create_directories(updater);
        std::filesystem::create_directories(downloads);
        std::filesystem::copy_file(BRV_UPDATER_PROGRAM, updater + "BrenvoltUpdater");
        UpdateFixture::WriteFile(
            prog + "Brenvolt",
            UpdateFixture::TargetProgram(installedVersion, targetLog, afterMarker), true);
        UpdateFixture::WriteFile(downloads + "/keep.sh", "#!/bin/sh\n", true);
    }

    void Describe(const std::string& version, const std::vector<Installer>& installers, int pid = 0)
    {
        const std::string files =
            UpdateFixture::WriteInstallers(downloads, installers, installerLog);
        TestFiles::Write(updater + "Update.xml",
                         UpdateFixture::Description(version, "", "Brenvolt", files, pid));
    }

    // Runs the updater to its end: what it printed instead of showing message boxes.
    std::string Run()
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BRV_UPDATER_AUTO_ANSWER", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(root));
        process.start(QString::fromStdString(updater + "BrenvoltUpdater"), {});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        return process.readAllStandardOutput().toStdString();
    }

    // The target's log once it has started, or after a short while when it was not expected.
    std::vector<std::string> TargetStarts(bool expected)
    {
        const auto deadline =
            std::chrono::steady_clock::now() +
            (expected ? std::chrono::seconds(20) : std::chrono::milliseconds(300));
        while (std::chrono::steady_clock::now() < deadline &&
               UpdateFixture::Lines(targetLog).empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return UpdateFixture::Lines(targetLog);
    }
};

std::vector<std::string> Ran(const std::vector<std::string>& names, const std::string& folder)
{
    std::vector<std::string> lines;
    for (const std::string& name : names)
        lines.push_back(name + "|/S|/D=" + folder + "|");
    return lines;
}

}  // namespace

TEST(UpdaterProgram, InstallsReportsCleansUpAndRestarts)
{
    struct Row
    {
        const char* what;
        // nullptr: no description at all; "": one without a version, which cannot be loaded
        const char* update;
        std::vector<Installer> installers;
        std::string output;
        std::vector<std::string> ran;
        bool loaded;
    };
    const std::string success = std::string(kSuccess) + "\n";
    const std::string error = std::string(kError) + "\n";
    const char odd[] = "it's \"odd\" & spaced.sh";
    const Row rows[] = {
        {"all succeed", "1.12.126", {{"a.sh", 0}, {"b.sh", 0}}, success, {"a.sh", "b.sh"}, true},
        {"skip the rest", "1.12.126", {{"a.sh", 2}, {"b.sh", 0}}, "", {"a.sh"}, true},
        {"one fails",
         "1.12.126",
         {{"a.sh", 0}, {"b.sh", 3}, {"c.sh", 0}},
         error,
         {"a.sh", "b.sh"},
         true},
        {"not executable", "1.12.126", {{"a.sh", 0, false}, {"b.sh", 0}}, error, {}, true},
        {"odd path", "1.13.0", {{odd, 0}}, success, {odd}, true},
        {"no installers", "2.0.0", {}, success, {}, true},
        {"bad hash", "1.12.126", {{"a.sh", 0}, {"b.sh", 0, true, "wrong"}}, error, {}, true},
        {"no hash", "1.12.126", {{"a.sh", 0, true, "none"}}, error, {}, true},
        {"equal", "1.12.125", {{"a.sh", 0}}, "", {}, true},
        {"older", "1.12.124", {{"a.sh", 0}}, "", {}, true},
        {"no description", nullptr, {{"a.sh", 0}}, "", {}, false},
        {"no version", "", {{"a.sh", 0}}, "", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ProgramFolder folder("1.12.125");
        if (row.update && *row.update) {
            folder.Describe(row.update, row.installers);
        } else {
            const std::string files = UpdateFixture::WriteInstallers(
                folder.downloads, row.installers, folder.installerLog);
            if (row.update)
                TestFiles::Write(folder.updater + "Update.xml", "<update>" + files + "</update>");
        }
        // Only what the description names is deleted, and only when it could be read.
        const std::string downloadsLeft =
            row.loaded ? "keep.sh;" : TestFiles::ListFolder(folder.downloads);
        const std::string updaterLeft =
            row.update && !row.loaded ? "BrenvoltUpdater;Update.xml;" : "BrenvoltUpdater;";
        EXPECT_EQ(folder.Run(), row.output);
        EXPECT_EQ(UpdateFixture::Lines(folder.installerLog),
                  Ran(row.ran, folder.prog + "updater/../"));
        EXPECT_EQ(TestFiles::ListFolder(folder.downloads), downloadsLeft);
        EXPECT_EQ(TestFiles::ListFolder(folder.updater), updaterLeft);
        EXPECT_EQ(folder.TargetStarts(row.loaded),
                  row.loaded ? std::vector<std::string>{"started"} : std::vector<std::string>{});
    }
}

TEST(UpdaterProgram, RestartsOnlyOnceTheCallerHasEnded)
{
    // With an update to install and without one, the program that handed over must be gone
    // before the new one starts: it could still hold its single-instance lock.
    for (const char* update : {"1.12.126", "1.12.125"}) {
        SCOPED_TRACE(update);
        const std::string marker = TestPaths::MakeTempDir() + "/caller-ended";
        ProgramFolder folder("1.12.125", marker);
        Process caller;
        ASSERT_TRUE(caller.Run(std::vector<std::wstring>{
            L"sh", L"-c", LocalPath::ToWide("sleep 1; touch '" + marker + "'")}));
        folder.Describe(update, {{"a.sh", 0}}, caller.GetProcessId());
        folder.Run();
        EXPECT_EQ(folder.TargetStarts(true), std::vector<std::string>{"started after"});
        caller.Join();
    }
}
