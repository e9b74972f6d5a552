#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What the command line asks for before any window opens: "--help" (or "-h") prints the usage
// and "--version" the version, to standard output, and the program ends with 0; any other
// argument that starts with "-" is refused with the usage on standard error and exit code 2.
// The first window size "-s…" and the files are CommandLine's; after "--" every argument is a
// file, even one that starts with "-". The first of these arguments decides.
class StartOptions
{
public:
    enum Action
    {
        RUN,
        HELP,
        VERSION,
        REFUSE
    };

    // args[0] is the program path.
    explicit StartOptions(const std::vector<std::string>& args);

    Action GetAction() const { return m_action; }
    // The refused argument; empty unless REFUSE.
    const std::string& GetRefused() const { return m_refused; }

    // Prints what HELP, VERSION or REFUSE asks for and gives the program's exit code; RUN
    // prints nothing and gives -1.
    int Print(std::FILE* out, std::FILE* err) const;

    static std::string Usage(const std::string& program);
    static std::string VersionLine();

private:
    Action m_action = RUN;
    std::string m_program;
    std::string m_refused;
};
