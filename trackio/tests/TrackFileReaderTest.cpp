/*
 * Tests the line and record reading of TrackFileReader on small files written to a temporary
 * folder. A reader is opened first, then read until a call returns false; after that HasError
 * tells the end of the file from a failed read. ReadAll does this for the line tests, while the
 * progress and record tests drive a reader themselves.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "testsupport/TestPaths.h"
#include "trackio/OperationProgress.h"
#include "trackio/TrackFileReader.h"

namespace {

// Stores each reported percentage in order and never asks for a stop, so a test can look at the
// whole run afterwards.
class PercentLog : public OperationProgressI
{
public:
    std::vector<double> percents;
    void SetPercent(double percent) override { percents.push_back(percent); }
    bool IsCancelled() const override { return false; }
    void SetStatus(int) override {}
};

std::vector<std::string> ReadAll(const std::string& content)
{
    const std::string path = TestPaths::MakeTempDir() + "/lines.txt";
    TestFiles::Write(path, content);
    TrackFileReader reader;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(reader.Open(TestFiles::Wide(path)), TrackLoaderI::LS_OK);
    std::vector<std::string> pieces;
    std::string piece;
    while (reader.ReadLine(piece))
        pieces.push_back(piece);
    EXPECT_FALSE(reader.HasError());
    return pieces;
}

}  // namespace

TEST(TrackFileReader, OpenStatusByTable)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/empty", "");
    TestFiles::Write(folder + "/one", "x");
    const struct
    {
        std::string path;
        TrackLoaderI::LoadStatus expected;
    } rows[] = {{folder + "/missing", TrackLoaderI::LS_READ_ERROR},
                {folder + "/empty", TrackLoaderI::LS_NO_TRACK},
                {folder + "/one", TrackLoaderI::LS_OK}};
    for (const auto& row : rows) {
        TrackFileReader reader;
        EXPECT_EQ(reader.Open(TestFiles::Wide(row.path)), row.expected) << row.path;
    }
}

TEST(TrackFileReader, KeepsLineEndsAsRead)
{
    EXPECT_EQ(ReadAll("a\nb\r\n\nlast"), (std::vector<std::string>{"a\n", "b\r\n", "\n", "last"}));
}

TEST(TrackFileReader, LongLinesArriveInPieces)
{
    // 450 characters split as 199 + 199 + 52, and the newline joins the last piece. A piece
    // without a newline is therefore either part of a longer line or the end of the file.
    const std::string longLine(450, 'x');
    const auto pieces = ReadAll(longLine + "\nend\n");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].size(), 199u);
    EXPECT_EQ(pieces[1].size(), 199u);
    EXPECT_EQ(pieces[2], std::string(52, 'x') + "\n");
    EXPECT_EQ(pieces[3], "end\n");
}

TEST(TrackFileReader, EmbeddedNulBytesStayInTheLine)
{
    // The length 4 must be given: without it the string would stop at the NUL and hold just "a".
    const auto pieces = ReadAll(std::string("a\0b\n", 4));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], std::string("a\0b\n", 4));
}

TEST(TrackFileReader, TrimLineEnd)
{
    const struct
    {
        const char* in;
        const char* out;
    } rows[] = {{"a\r\n", "a"}, {"a\n", "a"}, {"a\r", "a"}, {"a", "a"}, {"", ""}, {"\n", ""}};
    for (const auto& row : rows) {
        std::string text = row.in;
        TrackFileReader::TrimLineEnd(text);
        EXPECT_EQ(text, row.out) << row.in;
    }
}

TEST(TrackFileReader, ProgressRisesToOneHundred)
{
    const std::string path = TestPaths::MakeTempDir() + "/lines.txt";
    std::string content;
    for (int i = 0; i < 300; ++i)
        content += "line " + std::to_string(i) + "\n";
    TestFiles::Write(path, content);
    TrackFileReader reader;
    ASSERT_EQ(reader.Open(TestFiles::Wide(path)), TrackLoaderI::LS_OK);
    PercentLog log;
    std::string piece;
    while (reader.ReadLine(piece))
        reader.ReportProgress(log);
    reader.Finish(log);
    ASSERT_GE(log.percents.size(), 50u);
    // The last report is left out of the strict comparison, since Finish may repeat a value that
    // ReportProgress has already given. The size check above also keeps size() - 1 from wrapping.
    for (size_t i = 1; i < log.percents.size() - 1; ++i)
        EXPECT_GT(log.percents[i], log.percents[i - 1]);
    EXPECT_EQ(log.percents.back(), 100);
    EXPECT_EQ(reader.GetPosition(), reader.GetSize());
}

TEST(TrackFileReader, RecordsAndAShortTail)
{
    const std::string path = TestPaths::MakeTempDir() + "/records.bin";
    TestFiles::Write(path, std::string(10, 'a') + std::string(10, 'b') + "cc");
    TrackFileReader reader;
    ASSERT_EQ(reader.Open(TestFiles::Wide(path)), TrackLoaderI::LS_OK);
    char record[10];
    ASSERT_TRUE(reader.ReadRecord(record, sizeof record));
    EXPECT_EQ(std::string(record, 10), std::string(10, 'a'));
    ASSERT_TRUE(reader.ReadRecord(record, sizeof record));
    EXPECT_EQ(record[0], 'b');
    EXPECT_FALSE(reader.ReadRecord(record, sizeof record));  // only 2 bytes remain
    EXPECT_FALSE(reader.HasError());
    // The refused read leaves the position at 20 of 22 bytes, so a caller can see how long the
    // tail is.
    EXPECT_EQ(reader.GetSize() - reader.GetPosition(), 2);
}
