#pragma once

#include <string>
#include <vector>

// Starts a child program from a command line and lets the caller wait for it, end it and read
// its exit code. One object is used from one thread.
//
// Self-contained apart from the UTF-8 conversion: the updater compiles this file in as well.
class Process
{
public:
    // The exit code reported while the child still runs.
    static constexpr int STILL_ACTIVE = 259;

    Process() = default;
    // The child keeps running; it is reaped in the background when it ends.
    virtual ~Process();

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts the command line: the first token names the program (searched on PATH when it has
    // no slash), the rest are its arguments. Blanks separate tokens; double quotes group
    // (\" is a literal quote). The child gets the caller's environment and folder and no open
    // files beyond standard input, output and error. Any earlier child is let go first.
    // False for an empty line or when the program cannot be started; the object then holds no
    // child.
    bool Run(const std::wstring& commandLine);
    // Starts the program argv[0] with the other elements as its arguments, each passed as it
    // stands: no splitting and no quoting, so a path holding blanks or quotes names exactly that
    // file. As with a command line, a program name without a slash is searched on PATH.
    bool Run(const std::vector<std::wstring>& argv);
    // Waits without limit for the child to end; false when there is no child.
    bool Join();
    // Ends the child: asks it to stop (SIGTERM), and when it has not ended within a short grace
    // time, kills it (SIGKILL). The exit code is then 1. False when there is no child; a child
    // that had already ended is not signalled again.
    bool Kill();
    // 1 when there is no child, STILL_ACTIVE while it runs, otherwise its exit code (128 + the
    // signal number when a signal not sent by Kill ended it).
    int GetExitCode();
    // The child's process id, 0 when there is none.
    int GetProcessId() const { return m_pid; }

    // Waits up to ms (-1: without limit) for any process to end; false for id 0, a process that
    // cannot be watched, or one still running when the time is up. Does not reap a child.
    static bool Join(int processId, int ms);
    static int GetCurrentPid();

    // The program and its arguments by the rules of Run.
    static std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

private:
    void ReleaseChild();
    bool Reap(bool wait);

    int m_pid = 0;
    bool m_reaped = false;
    int m_exitCode = 1;
};
