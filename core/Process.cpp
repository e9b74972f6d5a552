/*
 * Starts a child program and follows it by its pid until it has been collected. Run lets go of an
 * earlier child, converts the arguments and spawns the new one; Join, Kill and GetExitCode then go
 * through Reap, which calls waitpid for the current child and stores its exit code. m_reaped marks
 * that the pid is no longer ours, so nothing may wait for it or signal it afterwards. The static
 * Join watches a process by number and needs no Process object.
 */
#include "core/Process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/LocalPath.h"

extern char** environ;

namespace {

// How long Kill lets a child end by itself after SIGTERM before it is killed outright.
const std::chrono::milliseconds kTerminateGrace(1000);

// The file actions and attributes of a child: only the standard streams stay open, and the
// signals a caller may have blocked or ignored are back to normal.
struct SpawnSetup
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_init(&attributes);
        sigset_t signalSet;
        sigemptyset(&signalSet);
        // The set is still empty here, so the child starts with no signal blocked; the loop below
        // then fills it for reuse as the list of signals set to their default action.
        posix_spawnattr_setsigmask(&attributes, &signalSet);
        for (int s : {SIGTERM, SIGINT, SIGPIPE, SIGCHLD, SIGHUP})
            sigaddset(&signalSet, s);
        posix_spawnattr_setsigdefault(&attributes, &signalSet);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
};

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // The shell's convention: a child ended by SIGKILL, 9, gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

// A child that nobody waits for any more is reaped when it ends, so it leaves no zombie.
void ReapInBackground(pid_t pid)
{
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

Process::~Process()
{
    ReleaseChild();
}

std::vector<std::wstring> Process::SplitCommandLine(const std::wstring& commandLine)
{
    std::vector<std::wstring> tokens;
    std::wstring token;
    bool inToken = false;
    bool quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        wchar_t c = commandLine[i];
        // Tested first, so that an escaped quote is text and does not switch quoting; other
        // backslashes stay as they are.
        if (c == L'\\' && i + 1 < commandLine.size() && commandLine[i + 1] == L'"') {
            token += L'"';
            inToken = true;
            ++i;
        } else if (c == L'"') {
            quoted = !quoted;
            // A pair of quotes with nothing between them is thus an empty token and not lost.
            inToken = true;
        } else if ((c == L' ' || c == L'\t') && !quoted) {
            if (inToken)
                tokens.push_back(token);
            token.clear();
            inToken = false;
        } else {
            token += c;
            inToken = true;
        }
    }
    if (inToken)
        tokens.push_back(token);
    return tokens;
}

bool Process::Run(const std::wstring& commandLine)
{
    return Run(SplitCommandLine(commandLine));
}

bool Process::Run(const std::vector<std::wstring>& tokens)
{
    ReleaseChild();
    if (tokens.empty() || tokens[0].empty())
        return false;
    std::vector<std::string> arguments;
    for (const std::wstring& token : tokens)
        arguments.push_back(LocalPath::FromWide(token));
    // Filled only once arguments is complete, since growth of that vector could move the
    // characters these pointers lead to.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    SpawnSetup setup;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ) != 0)
        return false;
    m_pid = pid;
    m_reaped = false;
    m_exitCode = STILL_ACTIVE;
    return true;
}

void Process::ReleaseChild()
{
    if (m_pid != 0 && !m_reaped && !Reap(false))
        ReapInBackground(m_pid);
    m_pid = 0;
    m_reaped = false;
    m_exitCode = 1;
}

// Collects the child's end when it has ended (or waits for it); true when it has.
bool Process::Reap(bool wait)
{
    if (m_reaped)
        return true;
    int status = 0;
    pid_t result;
    do {
        result = waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    m_reaped = true;
    // When waitpid fails there is no status to read, so the child counts as ended with code 1.
    m_exitCode = result == m_pid ? ExitCodeOf(status) : 1;
    return true;
}

bool Process::Join()
{
    if (m_pid == 0)
        return false;
    return Reap(true);
}

bool Process::Kill()
{
    if (m_pid == 0)
        return false;
    if (Reap(false))
        return true;  // ended already: its pid may belong to another process by now
    kill(m_pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + kTerminateGrace;
    while (!Reap(false) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!m_reaped) {
        kill(m_pid, SIGKILL);  // not reaped, so the pid is still our child's
        Reap(true);
    }
    // Replaces the signal's code, such as 143 after SIGTERM, while a child that had ended before
    // the call keeps its own.
    m_exitCode = 1;
    return true;
}

int Process::GetExitCode()
{
    if (m_pid == 0)
        return 1;
    return Reap(false) ? m_exitCode : STILL_ACTIVE;
}

bool Process::Join(int processId, int ms)
{
    if (processId <= 0)
        return false;
    // A pidfd works for processes that are not our children, and it becomes readable when the
    // process ends. For a number with no process the call fails and the result is false.
    int fd = static_cast<int>(syscall(SYS_pidfd_open, processId, 0));
    if (fd < 0)
        return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    pollfd watch{fd, POLLIN, 0};
    int ready;
    for (;;) {
        int timeout = -1;
        if (ms >= 0) {
            // Worked out anew after each interrupted poll, so signals do not stretch the wait; a
            // negative ms waits without limit.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            timeout = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        ready = poll(&watch, 1, timeout);
        if (ready >= 0 || errno != EINTR)
            break;
    }
    close(fd);
    return ready > 0;
}

int Process::GetCurrentPid()
{
    return static_cast<int>(getpid());
}
