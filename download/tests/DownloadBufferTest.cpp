/*
 * Checks that the download buffer keeps bytes in order while it grows, hands over its block, and
 * refuses an append that would exceed its maximum without losing what it holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "download/DownloadBuffer.h"

TEST(DownloadBuffer, GrowsAsBytesArrive)
{
    DownloadBuffer buffer;
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        // Neighbouring pieces use different letters, so a lost or misplaced piece shows in the
        // comparison.
        const std::string piece(1000, static_cast<char>('a' + i % 26));
        ASSERT_TRUE(
            buffer.Append(reinterpret_cast<const unsigned char*>(piece.data()), piece.size()));
        expected += piece;
    }
    ASSERT_EQ(buffer.Size(), 100000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), 100000), expected);
    unsigned char* block = buffer.Release();
    EXPECT_EQ(buffer.Size(), 0);
    // After Release the block belongs to the caller.
    delete[] block;
}

TEST(DownloadBuffer, RefusesMoreThanAByteArrayHolds)
{
    DownloadBuffer buffer;
    const unsigned char byte = 'x';
    ASSERT_TRUE(buffer.Append(&byte, 1));
    // One byte is already held, so kMaxSize more is one too many. The refusal must come before any
    // copying, as only one byte lies behind the pointer.
    EXPECT_FALSE(buffer.Append(&byte, static_cast<std::size_t>(DownloadBuffer::kMaxSize)));
    EXPECT_EQ(buffer.Size(), 1);
}
