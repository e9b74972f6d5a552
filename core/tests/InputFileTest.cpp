/*
 * Opens paths of many sorts through InputFile and compares the status, kind, size and read result
 * with a table. A second test follows the handover from direct reads to a stdio stream, which has
 * to go on at the position already reached.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/InputFile.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WithoutFileOverride.h"

TEST(InputFile, OpensOnlyRegularFilesAndNeverWaits)
{
    const std::string folder = TestPaths::MakeTempDir();
    TestFiles::Write(folder + "/track.gpx", "<gpx/>");
    TestFiles::Write(folder + "/empty.gpx", "");
    TestFiles::Write(folder + "/locked.gpx", "<gpx/>");
    // Mode 0 shuts out ordinary users, but a process with the right to override file permissions,
    // such as root's, could still read the file. The override is therefore given up below.
    ASSERT_EQ(::chmod((folder + "/locked.gpx").c_str(), 0), 0);
    ASSERT_EQ(::mkfifo((folder + "/pipe.gpx").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir((folder + "/folder.gpx").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("track.gpx", (folder + "/link.gpx").c_str()), 0);
    ASSERT_EQ(::symlink("pipe.gpx", (folder + "/pipelink.gpx").c_str()), 0);
    const struct
    {
        std::string path;
        InputFile::Status status;
        long long size;
        // Rows that leave this out expect REGULAR_FILE, even those for missing or locked files.
        // The kind therefore says something only together with OPENED or NOT_A_FILE.
        InputFile::Kind kind = InputFile::REGULAR_FILE;
    } rows[] = {
        {folder + "/track.gpx", InputFile::OPENED, 6},
        {folder + "/empty.gpx", InputFile::OPENED, 0},
        {folder + "/link.gpx", InputFile::OPENED, 6},
        {folder + "/missing.gpx", InputFile::NO_FILE, 0},
        {folder + "/track.gpx/inside", InputFile::NO_FILE, 0},
        {"", InputFile::NO_FILE, 0},
        {folder + "/locked.gpx", InputFile::NO_PERMISSION, 0},
        {folder + "/pipe.gpx", InputFile::NOT_A_FILE, 0, InputFile::PIPE},
        {folder + "/pipelink.gpx", InputFile::NOT_A_FILE, 0, InputFile::PIPE},
        {folder + "/folder.gpx", InputFile::NOT_A_FILE, 0, InputFile::FOLDER},
        {"/dev/null", InputFile::NOT_A_FILE, 0, InputFile::DEVICE},
        {"/dev/zero", InputFile::NOT_A_FILE, 0, InputFile::DEVICE},
    };
    // Made after the files are set up and alive until the test ends, so the openings in the loop
    // run under it. The check that follows makes sure that it took effect, without which the row
    // for locked.gpx would mean nothing.
    const WithoutFileOverride asAnyUser;
    ASSERT_FALSE(WithoutFileOverride::CanRead(folder + "/locked.gpx"));
    for (const auto& row : rows) {
        // Taken before the constructor, because that is where the file is opened and where a pipe
        // without a writer could make it wait.
        const auto start = std::chrono::steady_clock::now();
        InputFile file(row.path);
        EXPECT_EQ(file.GetStatus(), row.status) << row.path;
        EXPECT_EQ(file.GetKind(), row.kind) << row.path;
        EXPECT_EQ(file.GetSize(), row.size) << row.path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << row.path;
        char buffer[16];
        // The buffer is larger than the longest file, so one read gets the whole content: 6 for
        // track.gpx and 0 for the empty file. Where nothing was opened the result is -1, which
        // keeps it apart from an empty file.
        EXPECT_EQ(file.Read(buffer, sizeof buffer), row.status == InputFile::OPENED ? row.size : -1)
            << row.path;
    }
}

TEST(InputFile, TheStreamReadsWhatIsLeft)
{
    const std::string path = TestPaths::MakeTempDir() + "/lines.nmea";
    TestFiles::Write(path, "first\nsecond\n");
    InputFile file(path);
    char head[6];
    // Takes "first" and its line feed, so the stream has to begin with the "s" of "second".
    ASSERT_EQ(file.Read(head, sizeof head), 6);
    // The stream now belongs to the caller, who closes it below. The InputFile is spent: a second
    // release gives null and a read gives -1.
    std::FILE* stream = file.ReleaseStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(file.ReleaseStream(), nullptr);
    EXPECT_EQ(file.Read(head, sizeof head), -1);
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "second\n");
    std::fclose(stream);
    EXPECT_EQ(InputFile(path + ".missing").ReleaseStream(), nullptr);
}
