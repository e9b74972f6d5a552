/*
 * Tests the three-part version value and the search for a version record inside a file. The
 * program carries a record of its own, so one test can load the version of the running executable,
 * while others write small files with decoys or with no record. Parsing and loading are started
 * from a known version, which shows what a partial or failed read leaves untouched.
 */
#include <climits>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/String.h"
#include "core/Version.h"
#include "core/VersionRecord.h"
#include "testsupport/TestPaths.h"

// Embeds a record in this test program. Loading keeps the first three numbers, 3.14.159, and drops
// the fourth.
BRV_VERSION_RECORD(3, 14, 159, 2);

TEST(Version, ToStringAndCompare)
{
    EXPECT_EQ(Version().ToString(), L"0.0.0");
    EXPECT_EQ(Version(2, 1, 15).ToString(), L"2.1.15");
    // Parts compare as numbers from the left: 10 is above 9, though as text "10" would sort first.
    EXPECT_GT(Version(1, 10, 0), Version(1, 9, 99));
    EXPECT_LT(Version(1, 9, 99), Version(2, 0, 0));
    EXPECT_EQ(Version(1, 2, 3), Version(1, 2, 3));
    EXPECT_NE(Version(1, 2, 3), Version(1, 2, 4));
    EXPECT_LE(Version(1, 2, 3), Version(1, 2, 3));
    EXPECT_GE(Version(1, 2, 4), Version(1, 2, 3));
    EXPECT_LT(Version(INT_MIN, 0, 0), Version(INT_MAX, 0, 0));  // no overflow in the compare
}

TEST(Version, FromString)
{
    struct Row
    {
        std::wstring text;
        Version expected;
    };
    const Row rows[] = {
        {L"2.1.15", Version(2, 1, 15)}, {L"3.4", Version(3, 4, 9)},  // the build is kept
        {L"", Version(7, 8, 9)},        {L"x.1.2", Version(7, 8, 9)},
        {L"5.x.2", Version(5, 8, 9)},   {L" 6. 7.8 beta", Version(6, 7, 8)},
        {L"-1.0.0", Version(-1, 0, 0)},
    };
    for (const Row& row : rows) {
        // Starting from 7.8.9 shows which parts were set. "5.x.2" sets the 5, stops at the x and
        // keeps 8 and 9, even though a readable 2 follows.
        Version v(7, 8, 9);
        v.FromString(row.text);
        EXPECT_EQ(v, row.expected) << String::WideToUtf8(row.text);
    }
}

TEST(Version, LoadFileVersionReadsTheProgramsRecord)
{
    Version v;
    ASSERT_TRUE(LoadFileVersion(
        String::Utf8ToWide(std::filesystem::read_symlink("/proc/self/exe").string()), v));
    EXPECT_EQ(v, Version(3, 14, 159));
}

TEST(Version, LoadFileVersionSkipsDecoysAndFindsARecordAcrossChunks)
{
    std::string path = TestPaths::MakeTempDir() + "/program";
    {
        std::ofstream file(path, std::ios::binary);
        // Two decoys: a marker with empty text after it, and one whose "1.2" has too few numbers.
        file << BRV_VERSION_RECORD_MARKER << '\0' << BRV_VERSION_RECORD_MARKER << "1.2" << '\0';
        // These 65506 bytes push the real record far into the file, so a search of the beginning
        // alone would miss it.
        file << std::string(65536 - 30, 'x');
        file << BRV_VERSION_RECORD_MARKER << "4.5.6.7" << '\0' << "tail";
    }
    Version v;
    ASSERT_TRUE(LoadFileVersion(String::Utf8ToWide(path), v));
    EXPECT_EQ(v, Version(4, 5, 6));
}

TEST(Version, LoadFileVersionWithoutRecordLeavesTheVersion)
{
    std::string path = TestPaths::MakeTempDir() + "/plain.txt";
    std::ofstream(path) << "no version here";
    Version v(1, 2, 3);
    EXPECT_FALSE(LoadFileVersion(String::Utf8ToWide(path), v));
    EXPECT_FALSE(LoadFileVersion(L"", v));
    EXPECT_FALSE(LoadFileVersion(L"/no/such/file", v));
    EXPECT_EQ(v, Version(1, 2, 3));
}
