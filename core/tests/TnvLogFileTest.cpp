/*
 * Writes logs into fresh temporary folders and reads them back as raw bytes. A log fixes its path
 * when built, from folder, base name and a time stamp, but creates folder and file only with the
 * first line. Lines start with the clock's seconds and end with CR LF, and wide text is stored as
 * UTF-8. The files are read while the log is still open, so a line has to reach the file by the
 * time the write returns.
 */
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "core/String.h"
#include "core/TnvLogFile.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Turns the wide path into UTF-8, the form in which the file helpers take it.
std::string ReadAll(const std::wstring& path)
{
    return TestFiles::Read(String::WideToUtf8(path));
}

bool Exists(const std::wstring& path)
{
    return std::ifstream(String::WideToUtf8(path)).good();
}

}  // namespace

TEST(TnvLogFile, PathIsFolderBaseNameStampAndExtension)
{
    const std::wstring folder = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/Logs/";
    struct Row
    {
        const wchar_t* extension;
        std::wstring ending;  // a pattern
    };
    // A null or empty extension falls back to txt, and a leading dot is optional.
    const Row rows[] = {
        {nullptr, L"\\.txt"}, {L"", L"\\.txt"}, {L"log", L"\\.log"}, {L".nmea", L"\\.nmea"}};
    for (const Row& row : rows) {
        TnvLogFile log(folder.c_str(), L"gps", row.extension);
        std::wstring name = log.GetPath().substr(folder.size());
        std::wregex pattern(L"gps_\\d{8}_\\d{6}" + row.ending);
        EXPECT_TRUE(std::regex_match(name, pattern)) << String::WideToUtf8(name);
    }
}

TEST(TnvLogFile, CreatedByTheFirstLineWithItsFolder)
{
    auto clock = boost::make_shared<ManualClock>(12.5);
    const std::wstring folder = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/Logs/GPS/";
    TnvLogFile log(folder.c_str(), L"gps", nullptr, clock);
    EXPECT_FALSE(Exists(log.GetPath()));
    ASSERT_TRUE(log.WriteLine(L"fix \u00e4\u20ac"));
    // Brings the clock to exactly 1234567 s. The prefix is padded with zeros to six digits before
    // the point, so 12.5 becomes 000012.50, and a longer number is written in full instead of
    // being cut.
    clock->Advance(1234567 - 12.5);
    ASSERT_TRUE(log.WriteLineA("second"));
    EXPECT_EQ(ReadAll(log.GetPath()),
              "000012.50 fix \xc3\xa4\xe2\x82\xac\r\n"
              "1234567.00 second\r\n");
}

TEST(TnvLogFile, RejectsNothingToWrite)
{
    const std::wstring folder = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/";
    TnvLogFile log(folder.c_str(), L"x", nullptr);
    EXPECT_FALSE(log.WriteLine(nullptr));
    EXPECT_FALSE(log.WriteLineA(nullptr));
    EXPECT_FALSE(log.Write("abc", 0));
    EXPECT_FALSE(log.Write(nullptr, 3));
    // Rejected input must not leave an empty file behind.
    EXPECT_FALSE(Exists(log.GetPath()));
}

// Writing after Close and a second log of the same second both append: no line is lost.
TEST(TnvLogFile, ReopeningAndSameSecondLogsAppend)
{
    auto clock = boost::make_shared<ManualClock>(1);
    const std::wstring folder = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/";
    TnvLogFile first(folder.c_str(), L"same", nullptr, clock);
    ASSERT_TRUE(first.WriteLineA("one"));
    // Closing with true appends a closing line, closing with false adds nothing. In both cases the
    // next write opens the file again at its end.
    first.Close(true);
    ASSERT_TRUE(first.WriteLineA("two"));
    first.Close(false);
    TnvLogFile second(folder.c_str(), L"same", nullptr, clock);
    ASSERT_TRUE(second.WriteLineA("three"));
    std::string expected = "000001.00 one\r\n000001.00 Log file is closed\r\n000001.00 two\r\n";
    // The stamp has a resolution of one second, so the two logs share a file only if both were
    // built within the same second. Otherwise the third line lies in a file of its own.
    if (second.GetPath() == first.GetPath())
        expected += "000001.00 three\r\n";
    EXPECT_EQ(ReadAll(first.GetPath()), expected);
}

TEST(TnvLogFile, LinesOfManyThreadsStayWhole)
{
    auto clock = boost::make_shared<ManualClock>(3);
    const std::wstring folder = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/";
    TnvLogFile log(folder.c_str(), L"threads", nullptr, clock);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, because the loop changes it while the threads
        // are running.
        writers.emplace_back([&log, t] {
            for (int i = 0; i < 200; ++i)
                log.WriteLineA(std::string(50, static_cast<char>('a' + t)).c_str());
        });
    }
    for (auto& writer : writers)
        writer.join();
    std::istringstream lines(ReadAll(log.GetPath()));
    std::string line;
    int count = 0;
    // getline splits at the LF and leaves the CR on the line. Text mixed from two threads would
    // contain different letters or have the wrong length, and so fail to match.
    std::regex whole("000003\\.00 (a{50}|b{50}|c{50}|d{50})\r");
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
        ++count;
    }
    EXPECT_EQ(count, 800);
}

TEST(TnvLogFile, UncreatableFileFailsAndStaysUsable)
{
    // Folders can't be created under /proc, so opening fails whatever rights the tests run with.
    // The second write shows that a failed first one does no harm.
    TnvLogFile log(L"/proc/no-such-place/", L"x", nullptr);
    EXPECT_FALSE(log.WriteLineA("lost"));
    EXPECT_FALSE(log.WriteLineA("lost again"));
}

// The program folder is read-only: a relative folder lies in the user's writable data folder.
TEST(TnvLogFile, RelativeFolderLiesInTheDataFolder)
{
    const std::string dataHome = TestPaths::MakeTempDir();
    // Set before the log is built, because the path is already complete after construction. The
    // variable stays set for the rest of the process.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    TnvLogFile log(L"Logs", L"gps", nullptr);
    const std::wstring expectedFolder = String::Utf8ToWide(dataHome) + L"/Tarnuvell/Brenvolt/Logs/";
    EXPECT_EQ(log.GetPath().substr(0, expectedFolder.size()), expectedFolder);
    EXPECT_TRUE(log.WriteLineA("first"));
    EXPECT_TRUE(Exists(log.GetPath()));
}
