// What a second start sends the running copy.
#include "app/shell/startup/InstanceMessage.h"

#include <gtest/gtest.h>

TEST(InstanceMessage, NamesTravelAbsoluteOnePerLine)
{
    // A space travels as it is, since only the line end separates names, and "ü" becomes the two
    // UTF-8 bytes C3 BC.
    EXPECT_EQ(InstanceMessage::Encode({L"a.gpx", L"/x/b.gpx", L"../c d.nmea", L"ü.log"},
                                      L"/home/u/tracks"),
              "/home/u/tracks/a.gpx\n/x/b.gpx\n/home/u/c d.nmea\n/home/u/tracks/\xC3\xBC.log\n");
    EXPECT_EQ(InstanceMessage::Encode({}, L"/home/u"), "");
}

TEST(InstanceMessage, DecodeKeepsOrderAndRefusesBadMessages)
{
    std::vector<std::wstring> files;
    // Empty lines and the relative name are skipped without failing the message, and the "\r"
    // before a line end is cut off.
    EXPECT_TRUE(InstanceMessage::Decode("/a.gpx\n\nrelative.gpx\n/b.gpx\r\n\n", files));
    EXPECT_EQ(files, (std::vector<std::wstring>{L"/a.gpx", L"/b.gpx"}));
    // The same vector is used throughout, so Decode must replace its content; "/b.g" lacks its
    // line end and is not taken as a name.
    EXPECT_TRUE(InstanceMessage::Decode("/a.gpx\n/b.g", files)) << "the sender ended early";
    EXPECT_EQ(files, (std::vector<std::wstring>{L"/a.gpx"}));
    EXPECT_TRUE(InstanceMessage::Decode("", files));
    EXPECT_TRUE(files.empty()) << "an empty message only brings the window forward";

    EXPECT_FALSE(InstanceMessage::Decode("/a.gpx\n/\xFF.gpx", files)) << "not UTF-8";
    EXPECT_TRUE(files.empty());
    // The limit is inclusive: one byte more fails, exactly kMaxBytes passes.
    EXPECT_FALSE(InstanceMessage::Decode(std::string(InstanceMessage::kMaxBytes + 1, 'a'), files));
    EXPECT_TRUE(
        InstanceMessage::Decode('/' + std::string(InstanceMessage::kMaxBytes - 1, 'a'), files));
}
