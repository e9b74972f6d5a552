/*
 * Runs the install steps on real shell scripts and checks two things against each other: the
 * reports sent to the callback and the lines the scripts wrote to a log. The log shows what truly
 * ran, with which arguments and in which order. Further tests start a real process as the caller
 * and check that the installers wait for its end, and that none runs when the wait is too short.
 */
#include <gtest/gtest.h>

#include "core/LocalPath.h"
#include "core/Process.h"
#include "testsupport/TestPaths.h"
#include "updater/FileSha256.h"
#include "updater/InstallSteps.h"
#include "updater/UpdateDescription.h"
#include "updater/tests/UpdateFixture.h"

using UpdateFixture::Installer;

namespace {

// The reports of one run, as "code:value" joined by blanks.
std::string RunSteps(const UpdateDescription& description, int callerWaitMs = 10000)
{
    std::string reports;
    RunInstallSteps(description, callerWaitMs, [&](InstallReport code, int value) {
        reports += (reports.empty() ? "" : " ") + std::to_string(static_cast<int>(code)) + ":" +
                   std::to_string(value);
    });
    return reports;
}

// The log's path is built from the folder, so the folder must be declared first.
struct Scene
{
    std::string folder = TestPaths::MakeTempDir();
    std::string log = folder + "/installers.log";

    std::unique_ptr<UpdateDescription> Describe(const std::vector<Installer>& installers,
                                                int pid = 0)
    {
        const std::string files = UpdateFixture::WriteInstallers(folder, installers, log);
        // The target folder contains quotes and a blank, so the log shows whether it reaches the
        // installer as one unchanged argument.
        const std::string xml =
            UpdateFixture::Description("1.12.126", "/into/'x' y/", "Brenvolt", files, pid);
        return std::make_unique<UpdateDescription>(LocalPath::ToWide(folder + "/"),
                                                   QByteArray::fromStdString(xml));
    }
};

}  // namespace

TEST(InstallSteps, RunsInstallersInOrderUntilOneEndsTheRun)
{
    struct Row
    {
        std::vector<Installer> installers;
        std::string reports;
        // The expected log lines, one for each installer that really started.
        std::vector<std::string> ran;
    };
    // The scripts put "|" after each word, so a.sh logs a.sh|/S|/D=/into/'x' y/| as its line.
    const std::string args = "|/S|/D=/into/'x' y/|";
    // Exit code 0 goes on to the next installer, 2 skips the rest and 3 fails the run. So "1:2 2:0
    // 5:0" means two installers announced, the first started, then the rest skipped. The script
    // without execute permission has the right hash but cannot be started, hence "2:0 0:0" and an
    // empty log.
    const Row rows[] = {
        {{{"a.sh", 0}, {"b.sh", 0}}, "1:2 2:0 4:0 2:0 4:0 3:0", {"a.sh" + args, "b.sh" + args}},
        {{{"a.sh", 2}, {"b.sh", 0}}, "1:2 2:0 5:0", {"a.sh" + args}},
        {{{"a.sh", 0}, {"b.sh", 3}, {"c.sh", 0}},
         "1:3 2:0 4:0 2:0 0:0",
         {"a.sh" + args, "b.sh" + args}},
        {{{"a.sh", 0, false}, {"b.sh", 0}}, "1:2 2:0 0:0", {}},
        {{{"with 'quote\" and space.sh", 0}},
         "1:1 2:0 4:0 3:0",
         {"with 'quote\" and space.sh" + args}},
        {{}, "1:0 3:0", {}},
        // Nothing at all runs unless every file has its promised hash.
        {{{"a.sh", 0}, {"b.sh", 0, true, "wrong"}}, "1:2 0:0", {}},
        {{{"a.sh", 0}, {"b.sh", 0, true, "none"}}, "1:2 0:0", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reports);
        // A scene for each row, because the scripts append to their log.
        Scene scene;
        auto description = scene.Describe(row.installers);
        EXPECT_EQ(RunSteps(*description), row.reports);
        EXPECT_EQ(UpdateFixture::Lines(scene.log), row.ran);
    }
}

TEST(InstallSteps, WaitsForTheCallerToEndFirst)
{
    // The caller leaves a marker just before it ends; the installer logs whether it saw it.
    Scene scene;
    const std::string ended = scene.folder + "/caller-ended";
    const std::string installer = scene.folder + "/check.sh";
    UpdateFixture::WriteFile(
        installer,
        "#!/bin/sh\ntest -e '" + ended + "' && echo after >> '" + scene.log + "'\nexit 0\n", true);
    Process caller;
    // The half second gives an installer that did not wait time to run before the marker exists;
    // it would then log nothing.
    ASSERT_TRUE(caller.Run({L"sh", L"-c", LocalPath::ToWide("sleep 0.5; touch '" + ended + "'")}));
    // The hash must match the script just written, or the run would fail before starting it.
    const std::string files = "<files><file sha256=\"" + FileSha256(LocalPath::ToWide(installer)) +
                              "\">" + installer + "</file></files>";
    UpdateDescription description(
        LocalPath::ToWide(scene.folder + "/"),
        QByteArray::fromStdString(UpdateFixture::Description("1.12.126", "/p/", "Brenvolt", files,
                                                             caller.GetProcessId())));
    EXPECT_EQ(RunSteps(description), "1:1 2:0 4:0 3:0");
    EXPECT_EQ(UpdateFixture::Lines(scene.log), std::vector<std::string>{"after"});
    caller.Join();
}

TEST(InstallSteps, CallerStillRunningAfterTheWaitRunsNothing)
{
    Scene scene;
    Process caller;
    ASSERT_TRUE(caller.Run(L"sleep 30"));
    auto description = scene.Describe({{"a.sh", 0}}, caller.GetProcessId());
    // The wait of 200 ms runs out long before the caller's 30 seconds: the run is announced, then
    // fails without an installer starting.
    EXPECT_EQ(RunSteps(*description, 200), "1:1 0:0");
    EXPECT_TRUE(UpdateFixture::Lines(scene.log).empty());
    caller.Kill();
}

TEST(InstallSteps, ACallerAlreadyGoneIsNoWait)
{
    Process caller;
    ASSERT_TRUE(caller.Run(L"true"));
    const int pid = caller.GetProcessId();
    // Joined first, so the process has ended and even a wait of 0 ms must succeed.
    ASSERT_TRUE(caller.Join());
    EXPECT_TRUE(WaitForProcessEnd(pid, 0));
    // Pid 0 is what a description without a pid gives, and there is nobody to wait for.
    EXPECT_TRUE(WaitForProcessEnd(0, 0));
    // The test's own process is certainly still running, so this wait has to time out.
    EXPECT_FALSE(WaitForProcessEnd(Process::GetCurrentPid(), 50));
}
