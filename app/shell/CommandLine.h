#pragma once

#include <string>
#include <utility>
#include <vector>

// The program's arguments: an optional first window size ("-s" followed by width, one
// separator character and height, both above 0) and the track files to open, in order. An
// argument that starts with "-s" is never a file, whether its size reads or not; empty
// arguments are dropped.
class CommandLine
{
public:
    // args[0] is the program path.
    explicit CommandLine(const std::vector<std::wstring>& args);

    // The process-wide command line, read from the application's arguments on first use.
    static const CommandLine& Get();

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
