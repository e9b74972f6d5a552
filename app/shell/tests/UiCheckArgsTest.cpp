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
