#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/HugePages.h"

// Advice changes no byte of the buffer nor of the memory around it, whatever the alignment of
// the buffer's ends, and reserving leaves the values where they were.
TEST(HugePagesTest, AdviceKeepsEveryByte)
{
    std::vector<std::uint8_t> memory(std::size_t(9) << 20);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 7 + 3);
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{0, memory.size()},
                                   {123, memory.size() - 4567},
                                   {4096, (std::size_t(5) << 20) + 1}}) {
        AdviseHugePages(memory.data() + from, to - from);
        for (std::size_t i = 0; i < memory.size(); ++i)
            ASSERT_EQ(memory[i], static_cast<std::uint8_t>(i * 7 + 3)) << i;
    }

    std::vector<int> values{4, 5, 6};
    ReserveHuge(values, std::size_t(3) << 20);
    EXPECT_GE(values.capacity(), std::size_t(3) << 20);
    EXPECT_EQ(values, (std::vector<int>{4, 5, 6}));
}
