// The program's arguments: the first window size and the files.
#include "app/shell/startup/CommandLine.h"

#include <gtest/gtest.h>

#include "app/shell/startup/MainApp.h"

TEST(CommandLine, SizeAndFilesByTable)
{
    struct Case
    {
        std::vector<std::wstring> args;
        int width, height;
        std::vector<std::wstring> files;
    };
    // A size counts only when both sides are given and positive: "-s0x600" and "-s800" leave 0 by
    // 0, and neither becomes a file. Only the first "--" is a marker, so the second one is the
    // file "/p/--". Empty arguments yield no file.
    const Case cases[] = {
        {{L"/p/Brenvolt", L"-s1024x768"}, 1024, 768, {}},
        {{L"/p/Brenvolt", L"-sfoo"}, 0, 0, {}},
        // StartOptions refuses "-S800x600" before; after "--" every argument is a file.
        {{L"/p/Brenvolt", L"-s800x600", L"--", L"-S800x600", L"--", L"-s1x1"},
         800,
         600,
         {L"/p/-S800x600", L"/p/--", L"/p/-s1x1"}},
        {{L"/p/Brenvolt", L"-s0x600", L"a.gpx"}, 0, 0, {L"/p/a.gpx"}},
        {{L"/p/Brenvolt", L"-s800", L"-s"}, 0, 0, {}},
        {{L"/p/Brenvolt", L"", L"b.gpx", L"", L"-s800x600", L"a.gpx"},
         800,
         600,
         {L"/p/b.gpx", L"/p/a.gpx"}},
    };
    for (const Case& c : cases) {
        const CommandLine line(c.args, L"/p");
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(line.GetSize(), std::make_pair(c.width, c.height));
        EXPECT_EQ(line.GetFiles(), c.files);
    }
    // The program path stays the first argument while the empty one is removed.
    EXPECT_EQ(CommandLine({L"/p/Brenvolt", L"", L"x"}, L"/p").GetArguments(),
              (std::vector<std::wstring>{L"/p/Brenvolt", L"x"}));
}

// Names relative to the folder the program started from become full paths there; full ones
// stay as they are.
TEST(CommandLine, FilesAreFullPathsFromTheStartFolder)
{
    // "./" vanishes and "../" climbs one folder, from /home/u/rides to /home/u; a space needs no
    // quoting.
    const CommandLine line(
        {L"/opt/Brenvolt", L"ride.gpx", L"./logs/a.nmea", L"../b.gpx", L"/data/c.gpx", L"d e.log"},
        L"/home/u/rides");
    EXPECT_EQ(line.GetFiles(), (std::vector<std::wstring>{
                                   L"/home/u/rides/ride.gpx", L"/home/u/rides/logs/a.nmea",
                                   L"/home/u/b.gpx", L"/data/c.gpx", L"/home/u/rides/d e.log"}));
    // With the root as start folder the joined path must not begin with two slashes.
    EXPECT_EQ(CommandLine({L"/opt/Brenvolt", L"x.gpx"}, L"/").GetFiles(),
              std::vector<std::wstring>{L"/x.gpx"});
}

TEST(CommandLine, SizePlacesTheWindowOrMaximises)
{
    // Starting at -1 shows that PlaceWindow really writes the position. After a false result,
    // which one zero side is enough to cause, x and y are not looked at.
    int x = -1;
    int y = -1;
    EXPECT_TRUE(MainApp::PlaceWindow(1024, 768, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_FALSE(MainApp::PlaceWindow(0, 600, x, y));
    EXPECT_FALSE(MainApp::PlaceWindow(800, 0, x, y));
}
