/*
 * Checks the conversion between the byte names of the file system and the wide paths the core
 * works with. The first three tests use LocalPath alone: bytes must survive the way there and
 * back, different bytes must stay different, and well-formed UTF-8 must convert just as String
 * converts text. The last test hands such a wide path to ByteArray, FileName and Dir and looks at
 * the results on disk through TestFiles, which is given the byte names.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ByteArray.h"
#include "core/Dir.h"
#include "core/FileName.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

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
    // Byte 0 is left out because a file name cannot hold it. From 0x80 up, the single byte before
    // the letter is never valid UTF-8.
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
    // The byte 0xFF cannot occur in UTF-8, so it becomes the lone surrogate 0xDC00 + 0xFF =
    // 0xDCFF, which no well-formed text yields.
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

// The core's file calls find a file and a folder by their own bytes, and never the file whose
// name shows the same.
TEST(LocalPath, TheCoreFileCallsUseTheNameAsItIs)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string own = folder + "/dir\xFF/data\xFE.bin";
    TestFiles::Write(folder + "/dir\xEF\xBF\xBD", "lookalike");
    const std::wstring path = LocalPath::ToWide(own);

    ByteArray bytes(5);
    std::copy_n("12345", 5, bytes.Addr());
    // Only the temporary folder exists so far, so saving has to create the folder with the 0xFF
    // byte as well.
    EXPECT_EQ(bytes.SaveToFile(path), 5);
    EXPECT_EQ(TestFiles::Read(own), "12345");
    EXPECT_TRUE(FileName(path).DoesExist());
    EXPECT_EQ(FileName(path).GetFileSize(), 5);
    EXPECT_TRUE(FileName(FileName(path).GetPath()).IsExistingDirectory());
    ByteArray loaded;
    EXPECT_EQ(loaded.LoadFromFile(path), 5);
    EXPECT_TRUE(Dir::DeleteFileW(path));
    EXPECT_EQ(TestFiles::ListFolder(folder + "/dir\xFF"), "");
    EXPECT_EQ(TestFiles::Read(folder + "/dir\xEF\xBF\xBD"), "lookalike");
}
