/*
 * Writes small files and reads them back through TrackLineReader, whose Next yields one line per
 * call until END. AllLines drains a reader into a vector and puts a marker where a line was too
 * long, so one comparison covers content, order and count.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/String.h"
#include "gpsdata/TrackLineReader.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

std::vector<std::string> AllLines(TrackLineReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    for (auto result = reader.Next(line); result != TrackLineReader::END;
         result = reader.Next(line))
        lines.push_back(result == TrackLineReader::LINE ? line : "(too long)");
    return lines;
}

TEST(TrackLineReader, LinesComeWithoutTheirEnds)
{
    const std::string path = TestPaths::MakeTempDir() + "/lines";
    // Pins the length limit: 99 characters come through, 100 do not. A CR inside a line stays,
    // while one at the end is dropped even without an LF.
    TestFiles::Write(
        path, "a\r\nb\n\r\n" + std::string(99, 'x') + "\r\n" + std::string(100, 'y') + "\nc\rd\r");
    TrackLineReader reader(String::Utf8ToWide(path));
    EXPECT_EQ(AllLines(reader),
              (std::vector<std::string>{"a", "b", "", std::string(99, 'x'), "(too long)", "c\rd"}));
}

TEST(TrackLineReader, AFileThatShrinksWhileReadEndsTheLines)
{
    const std::string path = TestPaths::MakeTempDir() + "/lines";
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "line " + std::to_string(i) + "\n";
    TestFiles::Write(path, text);
    TrackLineReader reader(String::Utf8ToWide(path));
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetSize(), static_cast<long long>(text.size()));
    ASSERT_EQ(::truncate(path.c_str(), 12), 0);
    EXPECT_EQ(AllLines(reader), (std::vector<std::string>{"line 0", "line "}));
}

}  // namespace
