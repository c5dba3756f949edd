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

// A large page made of small ones already written keeps their bytes and
// reads as zero elsewhere, whether or not the kernel could collapse it.
TEST(LargePagesTest, CollapsingKeepsWhatTheSmallPagesHeld)
{
    auto* memory = static_cast<unsigned char*>(platform::MapLargePages(platform::kLargePageBytes, false));
    for (std::size_t at = 0; at < platform::kLargePageBytes; at += 3 * 4096)
        memory[at] = static_cast<unsigned char>(at / 4096 + 1);
    platform::AdviseLargePages(memory, platform::kLargePageBytes);
    platform::CollapseLargePage(memory);
    for (std::size_t at = 0; at < platform::kLargePageBytes; at += 4096)
        ASSERT_EQ(memory[at], at % (3 * 4096) == 0 ? static_cast<unsigned char>(at / 4096 + 1) : 0) << at;
    platform::UnmapLargePages(memory, platform::kLargePageBytes);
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
