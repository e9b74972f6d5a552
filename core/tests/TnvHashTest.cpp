/*
 * Checks MD5 and SHA-256 digests against known values and a reversible scrambling of text into hex
 * digits. The same data is hashed from memory and from a file, and both must give the same digest.
 * Scrambling combines each byte with a repeating key and writes two lowercase digits for it; the
 * reverse also accepts uppercase and incomplete text.
 */
#include <gtest/gtest.h>

#include "core/String.h"
#include "core/TnvHash.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

TEST(TnvHash, Md5)
{
    EXPECT_EQ(TnvHash::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TnvHash::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(TnvHash::Md5("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // The explicit length keeps the zero byte and what follows it in the string. The next check
    // shows that hashing doesn't stop at that zero.
    EXPECT_EQ(TnvHash::Md5(std::string("a\0b", 3)), TnvHash::Md5(std::string("a\0b", 3)));
    EXPECT_NE(TnvHash::Md5(std::string("a\0b", 3)), TnvHash::Md5("a"));
}

TEST(TnvHash, Sha256OfBytesAndOfFiles)
{
    struct Row
    {
        std::string data;
        const char* digest;
    };
    // The last row spans several of the file reader's blocks.
    const Row rows[] = {{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                        {std::string(200000, 'a'),
                         "2287d207f24a941ff3b56c04c8a25ad56b63e3023207b3bb5b4ac0c9869d74be"}};
    const std::string folder = TestPaths::MakeTempDir();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data.size());
        EXPECT_EQ(TnvHash::Sha256(row.data), row.digest);
        const std::string path = folder + "/data";
        TestFiles::Write(path, row.data);
        // Starting from -1 shows that the count is really written, even for the empty file, where
        // it must be 0.
        long long bytes = -1;
        EXPECT_EQ(TnvHash::Sha256File(String::Utf8ToWide(path), &bytes), row.digest);
        EXPECT_EQ(bytes, static_cast<long long>(row.data.size()));
    }
    // A missing file and a folder both give an empty result, which can't be mistaken for the
    // digest of an empty file.
    EXPECT_EQ(TnvHash::Sha256File(L"/no/such/file"), "");
    EXPECT_EQ(TnvHash::Sha256File(String::Utf8ToWide(folder)), "");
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
    // Each byte takes two digits, so digit 64 belongs to byte 32. From there the key starts again,
    // and the tail looks as if it had been scrambled on its own.
    EXPECT_EQ(hex.substr(64), TnvHash::ToHash(text.substr(32)));
    EXPECT_EQ(TnvHash::ToHash("A"), "74");  // 'A' (0x41) XOR '5' (0x35)
}

TEST(TnvHash, FromHashOfOddOrBadText)
{
    EXPECT_EQ(TnvHash::FromHash("74"), "A");
    // A single digit is only half a byte and yields nothing.
    EXPECT_EQ(TnvHash::FromHash("7"), "");
    EXPECT_EQ(TnvHash::FromHash("747"), "A");  // a lone last digit is ignored
    // The invalid pair adds no byte, while the two decoded before it are kept.
    EXPECT_EQ(TnvHash::FromHash(TnvHash::ToHash("AB") + "zz"), "AB");
    std::string upper = TnvHash::ToHash("mixed Case");
    for (char& c : upper)
        c = static_cast<char>(toupper(c));
    EXPECT_EQ(TnvHash::FromHash(upper), "mixed Case");
}
