#pragma once

#include <string>
#include <utility>
#include <vector>

// The program's arguments: an optional first window size ("-s" followed by width, one
// separator character and height, both above 0) and the track files to open, in order. An
// argument that starts with "-s" is never a file, whether its size reads or not, unless it
// follows "--", after which every argument is a file; empty arguments are dropped. Other
// options were dealt with before (StartOptions). A file named relative to the folder the program
// was started from is made a full path at once, so that it names the same file wherever it goes
// next (the running copy it is handed to, the recent-file list, a save in place).
class CommandLine
{
public:
    // args[0] is the program path; startFolder is the working folder at start.
    CommandLine(const std::vector<std::wstring>& args, const std::wstring& startFolder);

    // The process-wide command line, read from the application's arguments and the working
    // folder on first use (at start, before anything can change the folder).
    static const CommandLine& Get();

    // Full paths.
    std::vector<std::wstring> GetFiles() const { return m_files; }
    // Width and height; 0 and 0 when not given.
    std::pair<int, int> GetSize() const { return {m_width, m_height}; }
    // Every non-empty argument, the program path included.
    const std::vector<std::wstring>& GetArguments() const { return m_arguments; }

private:
    std::vector<std::wstring> m_files;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::wstring> m_arguments;
};
