/*
 * Checks Process with real children, mostly small shell commands. Run starts a child from a
 * command line or an argument list, Join waits for it, Kill ends it, and GetExitCode tells how it
 * stands. An object deals with one child at a time, and a new Run replaces what it knew of the
 * last one. The static Join takes a bare pid and leaves the exit code for the object to collect.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "core/Process.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

TEST(Process, SplitsCommandLines)
{
    struct Row
    {
        std::wstring line;
        std::vector<std::wstring> tokens;
    };
    // Runs of blanks separate tokens, and double quotes hold a token together and are then
    // removed. A backslash makes a quote an ordinary character. An empty pair of quotes gives an
    // empty token, while blanks alone give none.
    const Row rows[] = {
        {L"", {}},
        {L"   ", {}},
        {L"sh", {L"sh"}},
        {L"  sh  -c   x ", {L"sh", L"-c", L"x"}},
        {L"\"/my dir/prog\" a", {L"/my dir/prog", L"a"}},
        {L"sh -c \"exit 3\"", {L"sh", L"-c", L"exit 3"}},
        {L"echo \\\"q\\\"", {L"echo", L"\"q\""}},
        {L"a \"\" b", {L"a", L"", L"b"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Process::SplitCommandLine(row.line), row.tokens);
}

TEST(Process, RunsAndReportsTheExitCode)
{
    Process process;
    ASSERT_TRUE(process.Run(L"sh -c \"exit 3\""));
    EXPECT_NE(process.GetProcessId(), 0);
    EXPECT_TRUE(process.Join());
    EXPECT_EQ(process.GetExitCode(), 3);
    EXPECT_TRUE(process.Join());  // joining an ended child again is harmless
}

TEST(Process, NoChildNoAction)
{
    Process process;
    EXPECT_FALSE(process.Run(L""));
    EXPECT_FALSE(process.Run(L"  "));
    EXPECT_FALSE(process.Join());
    EXPECT_FALSE(process.Kill());
    // Without a child the code is 1, so a program that never ran cannot pass for a success.
    EXPECT_EQ(process.GetExitCode(), 1);
    EXPECT_EQ(process.GetProcessId(), 0);
}

TEST(Process, FailedRunLeavesNoChild)
{
    Process process;
    ASSERT_TRUE(process.Run(L"true"));
    // Run has to forget the earlier child here, or its code 0 would be read as the result of the
    // missing program.
    EXPECT_FALSE(process.Run(L"/no/such/program --flag"));
    EXPECT_FALSE(process.Join());
    EXPECT_EQ(process.GetExitCode(), 1);
}

TEST(Process, KillEndsARunningChild)
{
    Process process;
    ASSERT_TRUE(process.Run(L"sleep 30"));
    EXPECT_EQ(process.GetExitCode(), Process::STILL_ACTIVE);
    // A timeout of 0 only looks whether the child has ended and returns at once.
    EXPECT_FALSE(Process::Join(process.GetProcessId(), 0));
    EXPECT_TRUE(process.Kill());
    EXPECT_TRUE(process.Join());
    EXPECT_EQ(process.GetExitCode(), 1);
    EXPECT_TRUE(process.Kill());  // the ended child is not signalled again
}

TEST(Process, KillEndsAChildThatIgnoresTerminate)
{
    // The child says when its trap is set, so the terminate request surely finds it ignored.
    std::string ready = TestPaths::MakeTempDir() + "/ready";
    Process process;
    // An ignored signal stays ignored across exec, so the sleep that replaces the shell ignores
    // the terminate request too.
    ASSERT_TRUE(process.Run(L"sh -c \"trap '' TERM; touch " + String::Utf8ToWide(ready) +
                            L"; exec sleep 30\""));
    auto start = std::chrono::steady_clock::now();
    while (access(ready.c_str(), F_OK) != 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(process.Kill());
    // As the terminate request has no effect, Kill must go on to a signal that cannot be ignored.
    // The limit of 10 seconds tells this apart from waiting until the 30-second sleep is over.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(process.GetExitCode(), 1);
}

TEST(Process, ArgumentListRunsExactlyTheNamedFile)
{
    // A name with a blank and a quote: a command line would split it and run another file.
    const std::string folder = TestPaths::MakeTempDir();
    const std::string script = folder + "/my \"setup\" 1.sh";
    const std::string log = folder + "/log";
    // The script writes each argument followed by a bar into a log beside itself. The bars show
    // where an argument ends, so blanks and quotes inside one are seen to arrive whole.
    TestFiles::Write(script, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/log\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    Process process;
    ASSERT_TRUE(process.Run({String::Utf8ToWide(script), L"/S", L"/D=/a b/\"c\"/"}));
    EXPECT_TRUE(process.Join());
    EXPECT_EQ(process.GetExitCode(), 0);
    EXPECT_EQ(TestFiles::Read(log), "/S|/D=/a b/\"c\"/|");
    using Arguments = std::vector<std::wstring>;
    EXPECT_FALSE(process.Run(Arguments{}));
    EXPECT_FALSE(process.Run(Arguments{L"", L"x"}));
    // This is the name a split at the first blank would leave. No such file exists, so Run has to
    // fail.
    EXPECT_FALSE(process.Run(Arguments{String::Utf8ToWide(folder + "/my")}));
}

TEST(Process, KillLeavesAChildThatEndedByItself)
{
    // Ended but not yet reaped: its pid is still ours, yet Kill must neither signal it nor
    // replace the code it ended with.
    Process process;
    ASSERT_TRUE(process.Run(L"sh -c \"exit 7\""));
    ASSERT_TRUE(Process::Join(process.GetProcessId(), 10000));
    EXPECT_TRUE(process.Kill());
    EXPECT_EQ(process.GetExitCode(), 7);
    EXPECT_TRUE(process.Kill());
    EXPECT_EQ(process.GetExitCode(), 7);
}

TEST(Process, StaticJoinWaitsWithoutReaping)
{
    Process process;
    ASSERT_TRUE(process.Run(L"sh -c \"sleep 0.2; exit 5\""));
    EXPECT_TRUE(Process::Join(process.GetProcessId(), 10000));
    // Had the static Join reaped the child, its code would be gone by now and could not be read as
    // 5.
    EXPECT_EQ(process.GetExitCode(), 5);
    // To the system's wait calls 0 and -1 mean any of several children, not one process, so both
    // are refused.
    EXPECT_FALSE(Process::Join(0, 100));
    EXPECT_FALSE(Process::Join(-1, 100));
}

TEST(Process, ChildGetsNoOpenFilesOfTheParent)
{
    int fd = open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(fd, 0);
    // The copy made by dup2 has no close-on-exec flag either, so it would reach the child unless
    // Process sees to it. A high number keeps it apart from descriptors the shell opens for
    // itself.
    ASSERT_EQ(dup2(fd, 97), 97);
    Process process;
    ASSERT_TRUE(process.Run(L"sh -c \"test -e /proc/self/fd/97\""));
    EXPECT_TRUE(process.Join());
    // The command gives 1 when the descriptor does not exist, so here 1 is the good result.
    EXPECT_EQ(process.GetExitCode(), 1);
    close(97);
    close(fd);
}

TEST(Process, CurrentPid)
{
    EXPECT_EQ(Process::GetCurrentPid(), static_cast<int>(getpid()));
}
