#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Sizes on both sides of a large page and one that is no whole number of
// small pages: each mapping starts on a boundary, reads as zero and takes
// writes up to its last byte.
TEST(LargePagesTest, MappingsStartOnALargePageAndHoldTheirWholeSize)
{
    for (std::size_t bytes : {std::size_t{4096}, platform::kLargePageBytes, 3 * platform::kLargePageBytes + 5}) {
        SCOPED_TRACE(bytes);
        auto* memory = static_cast<unsigned char*>(platform::MapLargePages(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % platform::kLargePageBytes, 0u);
        EXPECT_EQ(memory[0], 0);
        EXPECT_EQ(memory[bytes - 1], 0);
        memory[0] = 1;
        memory[bytes - 1] = 2;
        EXPECT_EQ(memory[bytes - 1], 2);
        platform::UnmapLargePages(memory, bytes);
    }
}

TEST(LargePagesTest, ContainersKeepTheirContentAcrossTheLargePageSize)
{
    std::vector<std::uint32_t, platform::LargePageAllocator<std::uint32_t>> values;
    const std::size_t count = platform::kLargePageBytes / sizeof(std::uint32_t) + 1000;
    for (std::uint32_t i = 0; i < count; ++i)
        values.push_back(i * 7u);
    for (std::uint32_t i = 0; i < count; i += 997)
        ASSERT_EQ(values[i], i * 7u);
}

} // namespace
