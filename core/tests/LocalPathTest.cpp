#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LocalPath.h"
#include "core/String.h"

// Every byte string comes back as itself, whatever it holds.
TEST(LocalPath, AnyBytesSurviveTheWayToWideAndBack)
{
    std::vector<std::string> names = {"plain.gpx",
                                      "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\xB4.gpx",
                                      "out\xFF.gpx",
                                      "latin1 caf\xE9.nmea",
                                      "\xED\xA0\x80 surrogate",
                                      "\xC0\xAF overlong",
                                      "\xF4\x90\x80\x80 too high",
                                      "cut \xE2\x82",
                                      "\xE2\x82\xE2\x82\xAC",
                                      "\x80\xBF\xFE"};
    for (int byte = 1; byte < 256; ++byte)
        names.push_back(std::string(1, static_cast<char>(byte)) + "x");
    for (const std::string& name : names)
        EXPECT_EQ(LocalPath::FromWide(LocalPath::ToWide(name)), name) << name;
}

TEST(LocalPath, DifferentBytesAreDifferentPaths)
{
    const std::wstring invalid = LocalPath::ToWide("out\xFF.gpx");
    const std::wstring replaced = LocalPath::ToWide("out\xEF\xBF\xBD.gpx");
    EXPECT_NE(invalid, replaced);
    EXPECT_EQ(invalid, L"out\xDCFF.gpx");
    EXPECT_EQ(replaced, L"out\uFFFD.gpx");
    // Shown to the user, both read as U+FFFD.
    EXPECT_EQ(String::WideToUtf8(invalid), "out\xEF\xBF\xBD.gpx");
}

TEST(LocalPath, WellFormedNamesConvertAsText)
{
    const std::string name = "/home/m\xC3\xBCller/\xE2\x82\xAC/\xF0\x9F\x9A\xB4.gpx";
    EXPECT_EQ(LocalPath::ToWide(name), String::Utf8ToWide(name));
    const std::wstring wide = L"/tmp/\u00e9\u4e2d\U0001F6B4";
    EXPECT_EQ(LocalPath::FromWide(wide), String::WideToUtf8(wide));
}
