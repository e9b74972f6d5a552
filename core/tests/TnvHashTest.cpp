#include <gtest/gtest.h>

#include "core/TnvHash.h"

TEST(TnvHash, Md5)
{
    EXPECT_EQ(TnvHash::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TnvHash::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(TnvHash::Md5("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(TnvHash::Md5(std::string("a\0b", 3)), TnvHash::Md5(std::string("a\0b", 3)));
    EXPECT_NE(TnvHash::Md5(std::string("a\0b", 3)), TnvHash::Md5("a"));
}

TEST(TnvHash, ScrambleRoundTrip)
{
    const std::string texts[] = {"", "a", "password", std::string("\0\xff\x80 z", 5),
                                 std::string(100, 'q')};
    for (const std::string& text : texts) {
        std::string hex = TnvHash::ToHash(text);
        EXPECT_EQ(hex.size(), text.size() * 2);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(TnvHash::FromHash(hex), text);
    }
}

TEST(TnvHash, KeyRepeatsEvery32Bytes)
{
    std::string text = "0123456789abcdefghijklmnopqrstuvwxyz!@#$";  // 40 bytes
    std::string hex = TnvHash::ToHash(text);
    ASSERT_EQ(hex.size(), 80u);
    EXPECT_EQ(hex.substr(64), TnvHash::ToHash(text.substr(32)));
    EXPECT_EQ(TnvHash::ToHash("A"), "74");  // 'A' (0x41) XOR '5' (0x35)
}

TEST(TnvHash, FromHashOfOddOrBadText)
{
    EXPECT_EQ(TnvHash::FromHash("74"), "A");
    EXPECT_EQ(TnvHash::FromHash("7"), "");
    EXPECT_EQ(TnvHash::FromHash("747"), "A");  // a lone last digit is ignored
    EXPECT_EQ(TnvHash::FromHash(TnvHash::ToHash("AB") + "zz"), "AB");
    std::string upper = TnvHash::ToHash("mixed Case");
    for (char& c : upper)
        c = static_cast<char>(toupper(c));
    EXPECT_EQ(TnvHash::FromHash(upper), "mixed Case");
}
