#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "core/FileDescriptor.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

// Writes and reads at an offset leave the file position alone; without one they move it.
TEST(FileDescriptor, ReadsAndWritesAtAnOffsetOrAtThePosition)
{
    const std::string path = TestPaths::MakeTempDir() + "/records";
    TestFiles::Write(path, "0123456789");
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_GE(file.Get(), 0);

    EXPECT_TRUE(WriteAll(file.Get(), "ab", 2, 4));
    EXPECT_EQ(::lseek(file.Get(), 0, SEEK_CUR), 0);
    EXPECT_TRUE(WriteAll(file.Get(), "xy", 2, 12));  // past the end: the gap reads as zeros
    EXPECT_TRUE(WriteAll(file.Get(), std::string("AB")));
    EXPECT_EQ(::lseek(file.Get(), 0, SEEK_CUR), 2);

    char bytes[20] = {};
    EXPECT_EQ(ReadAll(file.Get(), bytes, sizeof bytes, 0), 14);
    EXPECT_EQ(std::string(bytes, 14), std::string("AB23ab6789\0\0xy", 14));
    EXPECT_EQ(ReadAll(file.Get(), bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 3), "23a");
    EXPECT_EQ(ReadAll(file.Get(), bytes, sizeof bytes, 100), 0);
    EXPECT_FALSE(WriteAll(-1, "ab", 2, 0));
    EXPECT_EQ(ReadAll(-1, bytes, 2), -1);
}
