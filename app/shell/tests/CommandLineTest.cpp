// The program's arguments: the first window size and the files.
#include "app/shell/CommandLine.h"

#include <gtest/gtest.h>

#include "app/shell/MainApp.h"

TEST(CommandLine, SizeAndFilesByTable)
{
    struct Case
    {
        std::vector<std::wstring> args;
        int width, height;
        std::vector<std::wstring> files;
    };
    const Case cases[] = {
        {{L"/p/Brenvolt", L"-s1024x768"}, 1024, 768, {}},
        {{L"/p/Brenvolt", L"-sfoo"}, 0, 0, {}},
        {{L"/p/Brenvolt", L"-S800x600"}, 0, 0, {L"-S800x600"}},
        {{L"/p/Brenvolt", L"-s0x600", L"a.gpx"}, 0, 0, {L"a.gpx"}},
        {{L"/p/Brenvolt", L"-s800", L"-s"}, 0, 0, {}},
        {{L"/p/Brenvolt", L"", L"b.gpx", L"", L"-s800x600", L"a.gpx"},
         800,
         600,
         {L"b.gpx", L"a.gpx"}},
    };
    for (const Case& c : cases) {
        const CommandLine line(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(line.GetSize(), std::make_pair(c.width, c.height));
        EXPECT_EQ(line.GetFiles(), c.files);
    }
    EXPECT_EQ(CommandLine({L"/p/Brenvolt", L"", L"x"}).GetArguments(),
              (std::vector<std::wstring>{L"/p/Brenvolt", L"x"}));
}

TEST(CommandLine, SizePlacesTheWindowOrMaximises)
{
    int x = -1;
    int y = -1;
    EXPECT_TRUE(MainApp::PlaceWindow(1024, 768, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_FALSE(MainApp::PlaceWindow(0, 600, x, y));
    EXPECT_FALSE(MainApp::PlaceWindow(800, 0, x, y));
}
