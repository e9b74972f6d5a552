/*
 * Sorts the arguments into a window size and full file paths in one pass, after dropping empty
 * ones. The pass starts at index 1, behind the program path.
 */
#include "app/shell/startup/CommandLine.h"

#include <sstream>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "core/Dir.h"
#include "core/Singleton.h"

namespace {

// Width, one separator character and height from the text after "-s".
bool ReadSize(const std::wstring& text, int& width, int& height)
{
    // "1024x768" reads as 1024, 'x', 768. Any single character separates, even a space; "1024"
    // alone fails. The outputs change only on success, so a bad size leaves an earlier one
    // standing.
    std::wistringstream stream(text);
    int w = 0;
    int h = 0;
    wchar_t separator = 0;
    if (!(stream >> w) || !stream.get(separator) || !(stream >> h) || w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

// Needs the application object to exist, as Qt's argument list is empty without it.
std::vector<std::wstring> ProcessArguments()
{
    std::vector<std::wstring> args;
    for (const QString& arg : QCoreApplication::arguments())
        args.push_back(arg.toStdWString());
    return args;
}

// CommandLine has no default constructor; this wrapper supplies its arguments.
struct ProcessCommandLine
{
    CommandLine line{ProcessArguments(), QDir::currentPath().toStdWString()};
};

}  // namespace

CommandLine::CommandLine(const std::vector<std::wstring>& args, const std::wstring& startFolder)
{
    const std::wstring base = startFolder + L"/";
    for (const std::wstring& arg : args) {
        if (!arg.empty())
            m_arguments.push_back(arg);
    }
    bool options = true;
    for (size_t i = 1; i < m_arguments.size(); ++i) {
        const std::wstring& arg = m_arguments[i];
        if (options && arg == L"--")
            options = false;
        else if (options && arg.compare(0, 2, L"-s") == 0)
            ReadSize(arg.substr(2), m_width, m_height);
        else
            m_files.push_back(Dir::GetAbsFileName(arg, base));
    }
}

const CommandLine& CommandLine::Get()
{
    return Singleton<ProcessCommandLine>::Instance().line;
}
