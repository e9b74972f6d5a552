/*
 * Pins down how ByteArray shares, sizes and clears its storage, and what LoadFromFile answers.
 * Copies refer to one block until one of them allocates anew, and an array of size 0 shows a null
 * address. A load returns the number of bytes, 0 for an empty file or a short read, and -1 when
 * the file cannot be opened or is refused.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/ByteArray.h"
#include "core/String.h"
#include "testsupport/TestPaths.h"

namespace {

std::wstring Wide(const std::string& path)
{
    return String::Utf8ToWide(path);
}

// Takes the size along, so that zero bytes inside the data take part in comparisons. An empty
// array has a null address, which is kept away from the std::string constructor.
std::string Bytes(const ByteArray& array)
{
    return array.Size() == 0 ? std::string()
                             : std::string(reinterpret_cast<const char*>(array.Addr()),
                                           static_cast<size_t>(array.Size()));
}

}  // namespace

TEST(ByteArray, EmptyAndSized)
{
    ByteArray empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Addr(), nullptr);
    EXPECT_EQ(empty.Size(), 0);

    ByteArray sized(16);
    EXPECT_TRUE(sized);
    EXPECT_EQ(sized.Size(), 16);

    ByteArray negative(-5);
    EXPECT_FALSE(negative);
    EXPECT_EQ(negative.Size(), 0);
}

TEST(ByteArray, CopiesShareBytesUntilOneAllocates)
{
    ByteArray first(4);
    first.ZeroMem(-1);
    ByteArray second = first;
    // Writing through Addr() does not separate the copies: the 7 stored through second shows in
    // first.
    second.Addr()[2] = 7;
    EXPECT_EQ(first.Addr()[2], 7);

    // Allocate gives second a block of its own, while first keeps its 4 bytes with the 7 among
    // them.
    second.Allocate(8);
    second.ZeroMem(-1);
    EXPECT_EQ(first.Size(), 4);
    EXPECT_EQ(first.Addr()[2], 7);
    EXPECT_EQ(second.Size(), 8);
}

TEST(ByteArray, AdoptsABlock)
{
    // The array takes over this block, so the test does not delete it. The address checked below
    // shows that neither adopting nor copying duplicates the bytes.
    unsigned char* block = new unsigned char[3]{1, 2, 3};
    ByteArray adopted(block, 3);
    ByteArray copy = adopted;
    EXPECT_EQ(copy.Addr(), block);
    EXPECT_EQ(copy.Size(), 3);
}

TEST(ByteArray, TruncateKeepsStorageButHidesIt)
{
    ByteArray array(10);
    // Truncate never lengthens: 20 is above the size of 10 and changes nothing, while 4 takes
    // effect. Zero and negative lengths give an empty array.
    array.Truncate(20);
    EXPECT_EQ(array.Size(), 10);
    array.Truncate(4);
    EXPECT_EQ(array.Size(), 4);
    array.Truncate(0);
    EXPECT_EQ(array.Addr(), nullptr);
    EXPECT_FALSE(array);
    ByteArray other(10);
    other.Truncate(-3);
    EXPECT_EQ(other.Size(), 0);
}

TEST(ByteArray, ZeroMemLimits)
{
    ByteArray array(4);
    for (int i = 0; i < 4; ++i)
        array.Addr()[i] = 0xFF;
    array.ZeroMem(2);
    // The length 4 has to be given, since the literal begins with a zero byte and would otherwise
    // make an empty string.
    EXPECT_EQ(Bytes(array), std::string("\0\0\xFF\xFF", 4));
    array.ZeroMem(99);
    EXPECT_EQ(Bytes(array), std::string(4, '\0'));
}

TEST(ByteArray, LoadFromFile)
{
    const std::string dir = TestPaths::MakeTempDir();
    std::ofstream(dir + "/data.bin", std::ios::binary) << std::string("ab\0cd", 5);
    std::ofstream(dir + "/empty.bin", std::ios::binary);

    ByteArray array;
    EXPECT_EQ(array.LoadFromFile(Wide(dir + "/data.bin")), 5);
    EXPECT_EQ(Bytes(array), std::string("ab\0cd", 5));

    EXPECT_EQ(array.LoadFromFile(Wide(dir + "/missing.bin")), -1);
    EXPECT_EQ(array.Size(), 5) << "a failed open leaves the array as it was";
    EXPECT_EQ(array.LoadFromFile(Wide(dir)), -1) << "a folder cannot be opened";
    // Opening a pipe for reading normally waits for a writer, and none comes here.
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    EXPECT_EQ(array.LoadFromFile(Wide(dir + "/pipe")), -1) << "a pipe neither hangs nor loads";

    // This load succeeds with nothing to read, so unlike the failures above it does drop the 5
    // bytes.
    EXPECT_EQ(array.LoadFromFile(Wide(dir + "/empty.bin")), 0);
    EXPECT_EQ(array.Size(), 0);
}

TEST(ByteArray, ShortReadGivesNoData)
{
    // Kernel attribute files claim a size of a page and deliver a few bytes.
    const std::string attribute = "/sys/devices/system/cpu/online";
    struct stat info
    {
    };
    if (stat(attribute.c_str(), &info) != 0 || info.st_size <= 64)
        GTEST_SKIP() << "no attribute file with a short read here";
    // The 3 bytes held beforehand show that a short read empties the array, where a failed open
    // would keep them.
    ByteArray array(3);
    EXPECT_EQ(array.LoadFromFile(Wide(attribute)), 0);
    EXPECT_EQ(array.Size(), 0);
    EXPECT_EQ(array.Addr(), nullptr);
}

TEST(ByteArray, FilesOf2GiBAreRefused)
{
    const std::string path = TestPaths::MakeTempDir() + "/huge.bin";
    std::ofstream(path, std::ios::binary).put('x');
    std::error_code error;
    // 2147483648 is one more than the largest 32-bit int, so it is the smallest size that such a
    // byte count cannot hold.
    std::filesystem::resize_file(path, 2147483648ull, error);  // sparse: no disk space used
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here";
    ByteArray array;
    EXPECT_EQ(array.LoadFromFile(Wide(path)), -1);
    EXPECT_EQ(array.Size(), 0);
}
