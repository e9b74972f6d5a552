/*
 * Sorts out the arguments that end the program before a window opens. The constructor scans them
 * in order and stops at the first that decides, leaving the action and, for a refusal, the
 * argument; Print turns these into text and an exit code.
 */
#include "app/shell/startup/StartOptions.h"

#include "BrvVersion.h"

StartOptions::StartOptions(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        const std::string::size_type slash = args[0].rfind('/');
        m_program = slash == std::string::npos ? args[0] : args[0].substr(slash + 1);
    }
    // Reached with no arguments at all, with an empty args[0], or with a path that ends in "/".
    if (m_program.empty())
        m_program = "brenvolt";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The action stays RUN, so a "--help" after this is left to be a file name.
        if (arg == "--")
            return;
        if (arg == "--help" || arg == "-h") {
            m_action = HELP;
            return;
        }
        if (arg == "--version") {
            m_action = VERSION;
            return;
        }
        // A lone "-" passes, and so does anything that begins with "-s", even "-sfoo", which
        // CommandLine judges. "-S800x600" and "--size" are refused, since their first two
        // characters differ from "-s".
        if (arg.size() > 1 && arg[0] == '-' && arg.compare(0, 2, "-s") != 0) {
            m_action = REFUSE;
            m_refused = arg;
            return;
        }
    }
}

int StartOptions::Print(std::FILE* out, std::FILE* err) const
{
    switch (m_action) {
        case HELP:
            std::fputs(Usage(m_program).c_str(), out);
            return 0;
        case VERSION:
            std::fputs((VersionLine() + "\n").c_str(), out);
            return 0;
        case REFUSE:
            // The argument is printed through %s, so a percent sign typed by the user is not read
            // as a format.
            std::fprintf(err, "%s: unknown option \"%s\"\n\n%s", m_program.c_str(),
                         m_refused.c_str(), Usage(m_program).c_str());
            return 2;
        case RUN:
            break;
    }
    // -1 is no exit code but tells the caller to go on starting.
    return -1;
}

std::string StartOptions::Usage(const std::string& program)
{
    return "Usage: " + program +
           " [-sWIDTHxHEIGHT] [--] [FILE...]\n"
           "Brenvolt, the GPS track editor: opens track files (GPX 1.0 and 1.1, NMEA 0183,\n"
           "\"$PMGNTRK\" logs, FMC, CSV, raw fix logs) in one window. A second start hands its\n"
           "files to the window that is already open.\n"
           "\n"
           "  -sWIDTHxHEIGHT  opens the first window at this size (e.g. -s1280x800) instead of\n"
           "                  maximised\n"
           "  --              every argument after it is a file, even one that starts with \"-\"\n"
           "  -h, --help      prints this help and ends\n"
           "  --version       prints the version and ends\n";
}

std::string StartOptions::VersionLine()
{
    // BRV_VERSION must be a string literal, as it is joined to the text at compile time.
    return "Brenvolt " BRV_VERSION;
}
