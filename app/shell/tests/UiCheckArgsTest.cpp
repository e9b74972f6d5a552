/*
 * Checks the parsing of the lines that script a check of the user interface. A line is split into
 * words with quoting, a row path into names, and a command word into its number; HookLineProblem
 * judges a whole line and returns an empty text when it is fine. The included headers of the
 * single areas supply the command constants against which the names are compared.
 */
#include <gtest/gtest.h>

#include "app/document/files/TracksFileUI.h"
#include "app/document/treecommands/TrackMenuUI.h"
#include "app/filters/FilterUI.h"
#include "app/mapview/trackview/MapViewMenus.h"
#include "app/shell/help/HelpUI.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/uicheck/UiCheckArgs.h"
#include "app/shell/uicheck/UiCheckCommands.h"

TEST(UiCheckArgsTest, SplitsWordsAndQuotedTexts)
{
    // Quotes group text and may start inside a word, so pre"fix x" is one word. An empty pair
    // gives an empty word, while blanks alone give none. A backslash escapes a quote or a
    // backslash within quotes; outside them it is ordinary, which keeps Windows paths intact. An
    // unclosed quote runs to the end of the line.
    const struct
    {
        QString line;
        QStringList words;
    } cases[] = {
        {"a.gpx  b.gpx", {"a.gpx", "b.gpx"}},
        {R"("Adjust Time" "Mark wrong points as filtered" OK)",
         {"Adjust Time", "Mark wrong points as filtered", "OK"}},
        {R"("ride.gpx/Track 1/Segment 2" b.gpx)", {"ride.gpx/Track 1/Segment 2", "b.gpx"}},
        {R"(1234 "")", {"1234", ""}},
        {R"("say \"hi\" \\ now")", {R"(say "hi" \ now)"}},
        {R"(C:\dir\x.gpx)", {R"(C:\dir\x.gpx)"}},
        {R"(pre"fix x")", {"prefix x"}},
        {R"("open to the end)", {"open to the end"}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitHookArguments(c.line), c.words) << c.line.toStdString();
}

TEST(UiCheckArgsTest, RowPathDropsEmptyNames)
{
    // The parentheses keep the macro from taking the commas inside the braces as separators of its
    // arguments.
    EXPECT_EQ(SplitRowPath("ride.gpx/Track 1/Segment 2"),
              (QStringList{"ride.gpx", "Track 1", "Segment 2"}));
    EXPECT_EQ(SplitRowPath("ride.gpx"), QStringList{"ride.gpx"});
    EXPECT_EQ(SplitRowPath("ride.gpx//Track 1/"), (QStringList{"ride.gpx", "Track 1"}));
}

// A typo or a missing argument in a scenario's line stops the check instead of doing nothing.
TEST(UiCheckArgsTest, LineProblems)
{
    // Verbs are case-sensitive, and each sets its own rule for what follows: none for close,
    // exactly one word for report, at least two for fill. The text of answer-file may contain
    // spaces and parentheses. In key Shift++ the second plus is the key itself.
    const struct
    {
        QString line;
        QString problem;
    } cases[] = {
        {"wait-files 4", ""},
        {"select \"ride.gpx/Track 1\" b.gpx", ""},
        {"key Ctrl+B", ""},
        {"key Shift+=", ""},
        {"key Shift++", ""},
        {"key Delete", ""},
        {"answer-each \"Adjust Time\" OK", ""},
        {"answer-file /tmp/x.csv CSV (Comma delimited)", ""},
        {"fill 2251 2010-05-06", ""},
        {"command 32904", ""},
        {"command FilterUI::CMD_LOCAL", ""},
        {"command FIRST_PALETTE_COMMAND+1", ""},
        {"dialog OK", ""},
        {"report start", ""},
        {"zoom-active", ""},
        {"close", ""},
        {"zoom-actve", "unknown verb"},
        {"Report start", "unknown verb"},
        {"", "unknown verb"},
        {"wait-files four", "needs a whole number"},
        {"command -3", "needs a command's name or number"},
        {"command FilterUI::CMD_LOCALS", "needs a command's name or number"},
        {"command ShellId::CMD_LEGEND_PANE+", "needs a command's name or number"},
        {"point", "needs a whole number"},
        {"key", "needs a key sequence"},
        {"key Ctrl+Bogus", "needs a key sequence"},
        {"select", "needs 1 to 1000 words"},
        {"answer-each OK", "needs 2 to 1000 words"},
        {"fill 2251", "needs 2 to 1000 words"},
        {"report two words", "needs 1 word(s)"},
        {"answer", "needs a text"},
        {"close now", "takes no argument"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HookLineProblem(c.line), c.problem) << c.line.toStdString();
}

TEST(UiCheckArgsTest, CommandsByTheirConstantsNames)
{
    // A name must carry its scope where it has one, so CMD_SAVE alone is unknown. An offset after
    // a plus must be a number.
    const struct
    {
        QString word;
        bool known;
        unsigned id;
    } cases[] = {
        {"TracksFileUI::CMD_SAVE", true, TracksFileUI::CMD_SAVE},
        {"FilterUI::CMD_LOCAL", true, FilterUI::CMD_LOCAL},
        {"TrackMenuUI::CMD_REVERSE", true, TrackMenuUI::CMD_REVERSE},
        {"ShellId::CMD_LEGEND_PANE", true, ShellId::CMD_LEGEND_PANE},
        {"HelpUI::CMD_LICENSE", true, HelpUI::CMD_LICENSE},
        {"FIRST_PALETTE_COMMAND+1", true, FIRST_PALETTE_COMMAND + 1},
        {"32904", true, 32904},
        {"0", true, 0},
        {"CMD_SAVE", false, 0},
        {"TracksFileUI::CMD_SAVE+x", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the test fails if the call does not set
        // it. The flag is needed because 0 is both a valid number and the result for an unknown
        // word.
        bool known = !c.known;
        EXPECT_EQ(HookCommandId(c.word, &known), c.id) << c.word.toStdString();
        EXPECT_EQ(known, c.known) << c.word.toStdString();
    }
}
