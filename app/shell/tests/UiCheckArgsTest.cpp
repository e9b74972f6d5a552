#include <gtest/gtest.h>

#include "app/shell/uicheck/UiCheckArgs.h"

TEST(UiCheckArgsTest, SplitsWordsAndQuotedTexts)
{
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
    EXPECT_EQ(SplitRowPath("ride.gpx/Track 1/Segment 2"),
              (QStringList{"ride.gpx", "Track 1", "Segment 2"}));
    EXPECT_EQ(SplitRowPath("ride.gpx"), QStringList{"ride.gpx"});
    EXPECT_EQ(SplitRowPath("ride.gpx//Track 1/"), (QStringList{"ride.gpx", "Track 1"}));
}

// A typo or a missing argument in a scenario's line stops the check instead of doing nothing.
TEST(UiCheckArgsTest, LineProblems)
{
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
        {"dialog OK", ""},
        {"report start", ""},
        {"zoom-active", ""},
        {"close", ""},
        {"zoom-actve", "unknown verb"},
        {"Report start", "unknown verb"},
        {"", "unknown verb"},
        {"wait-files four", "needs a whole number"},
        {"command -3", "needs a whole number"},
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
