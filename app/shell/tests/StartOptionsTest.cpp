// What the command line asks for before any window: help, version, a refused option, or a run.
#include "app/shell/startup/StartOptions.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "BrvVersion.h"

namespace {

// Checks how the command line is sorted into a run, help, version or a refused option before a
// window exists, and what is then printed. StartOptions decides in its constructor, and its Print
// writes to two given streams and returns an exit code. The helpers hand it temporary files and
// read them back, so a test sees both outputs and the code together.
struct Printed
{
    int code;
    std::string out;
    std::string err;
};

std::string ReadAll(std::FILE* file)
{
    // Needed twice over: the position is at the end after writing, and C requires a repositioning
    // between writing and reading on one stream.
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    // Closing also removes the file, since it comes from tmpfile; the caller must not use it
    // again.
    std::fclose(file);
    return text;
}

Printed Print(const StartOptions& options)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // Must run before the files are read back, as ReadAll closes them.
    const int code = options.Print(out, err);
    return {code, ReadAll(out), ReadAll(err)};
}

}  // namespace

TEST(StartOptions, TheFirstOptionDecidesByTable)
{
    struct Case
    {
        std::vector<std::string> args;
        StartOptions::Action action;
        std::string refused;
    };
    // The arguments are taken from left to right and the first deciding option wins: -h before
    // --bogus gives help, --bogus before --help a refusal. Words starting with -s and a lone dash
    // do not decide, so even -sfoo leads to a run.
    const Case cases[] = {
        {{"/usr/bin/brenvolt"}, StartOptions::RUN, ""},
        {{"brenvolt", "-s800x600", "a.gpx", "-sfoo", "-"}, StartOptions::RUN, ""},
        {{"brenvolt", "--help"}, StartOptions::HELP, ""},
        {{"brenvolt", "a.gpx", "-h", "--bogus"}, StartOptions::HELP, ""},
        {{"brenvolt", "--version", "--help"}, StartOptions::VERSION, ""},
        {{"brenvolt", "--bogus", "--help"}, StartOptions::REFUSE, "--bogus"},
        // Only "-s" sizes the window; a capital S is no option of ours.
        {{"brenvolt", "-S800x600"}, StartOptions::REFUSE, "-S800x600"},
        {{"brenvolt", "-v"}, StartOptions::REFUSE, "-v"},
        // After "--" everything is a file.
        {{"brenvolt", "--", "--help", "-x.gpx"}, StartOptions::RUN, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const StartOptions options(c.args);
        EXPECT_EQ(options.GetAction(), c.action);
        EXPECT_EQ(options.GetRefused(), c.refused);
    }
}

TEST(StartOptions, HelpAndVersionGoToStandardOutputAndEndWithZero)
{
    const Printed help = Print(StartOptions({"/opt/x/bin/brenvolt", "--help"}));
    EXPECT_EQ(help.code, 0);
    // rfind with position 0 can match just at the start, so this tests a prefix. The name printed
    // is plain brenvolt although the program was called by a path.
    EXPECT_EQ(help.out.rfind("Usage: brenvolt [-sWIDTHxHEIGHT] [--] [FILE...]\n", 0), 0u)
        << help.out;
    EXPECT_NE(help.out.find("-s1280x800"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Printed version = Print(StartOptions({"brenvolt", "--version"}));
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Brenvolt " BRV_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const Printed refused = Print(StartOptions({"brenvolt", "--colour"}));
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("brenvolt: unknown option \"--colour\"\n\nUsage: brenvolt", 0), 0u)
        << refused.err;

    const Printed run = Print(StartOptions({"brenvolt", "a.gpx"}));
    // -1 is no exit code but the sign to go on and start the program.
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(run.out + run.err, "");
}
