#include "assembler/memory_arena.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

TEST(MemoryArenaTest, AreasLieAtTheirFixedOffsetsAndReadAsZero)
{
    auto memory = CreateSimulatorMemory();
    uint8_t* base = memory->Base();
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->codeRecords), base);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->codeWords), base + 0x200000);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->usedBlocks), base + 0x2200000);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->pageWords), base + 0x2202000);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->listingRecords), base + 0x2282000);
    EXPECT_EQ(memory->symbolPool, base + 0x2682000);
    // The RAM image starts where the pool ends.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->ramImage), memory->symbolPool + kSymbolPoolBytes);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->keywordBuckets), base + 0x2E82800);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(memory->symbolBuckets), base + 0x2E83800);
    EXPECT_EQ(memory->inputStackArea, base + 0x2E84800);
    EXPECT_EQ(memory->end, base + 0x2E84BFF);

    EXPECT_TRUE(memory->codeRecords[kCodeTableSize - 1].IsEmpty());
    EXPECT_EQ(memory->codeWords[kCodeWordCount - 1], 0);
    EXPECT_EQ(memory->ramImage[511], 0u);
    EXPECT_EQ(*memory->end, 0);
}

// Preparing a large fill changes only how pages are backed: what the areas
// hold stays, also on the small pages written before it, and a fill up to
// the arena's end (whose last large page is partial) is taken as well.
TEST(MemoryArenaTest, PreparingAFillKeepsWhatTheAreasHold)
{
    auto memory = CreateSimulatorMemory();
    for (size_t at = 0; at < 64 * 1024; at += 4096)
        memory->symbolPool[at] = static_cast<uint8_t>(at / 4096 + 1);
    memory->ramImage[511] = 0x1234;
    memory->PrepareFill(memory->symbolPool, kSymbolPoolBytes);
    memory->PrepareFill(memory->ramImage, memory->end + 1 - reinterpret_cast<uint8_t*>(memory->ramImage));
    memory->PrepareFill(memory->codeWords, 1);
    for (size_t at = 0; at < 64 * 1024; at += 4096)
        EXPECT_EQ(memory->symbolPool[at], static_cast<uint8_t>(at / 4096 + 1)) << at;
    EXPECT_EQ(memory->symbolPool[1], 0);
    EXPECT_EQ(memory->ramImage[511], 0x1234u);
    memory->symbolPool[kSymbolPoolBytes - 1] = 7;
    EXPECT_EQ(memory->symbolPool[kSymbolPoolBytes - 1], 7);
}

} // namespace
} // namespace assembler
