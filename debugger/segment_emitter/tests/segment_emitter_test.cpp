// Segments of the code image filled at the location counter: what each
// word leaves in the image and its record, and the two reports.
#include "segment_emitter/segment_emitter.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/error_table.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace debugger {
namespace {

class SegmentEmitterTest : public ::testing::Test {
protected:
    SegmentEmitterTest() : state(*memory, errors, host.Host())
    {
        assembler::ResetAsmCore(state);
        state.currentPosition = {42, 1, assembler::kMarkStatementStart, 0};
    }

    // Declared before state, whose constructor takes memory, errors and host; members are
    // initialised in declaration order.
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state;
    SegmentDescriptor segment;
};

TEST_F(SegmentEmitterTest, InitPlacesEveryAddressAtTheBaseAndClearsTheSegmentsWords)
{
    // Sixteen nonzero words, twice the segment's length, so the test sees both the zeroed part and
    // where it stops.
    for (uint32_t address = 0x100; address < 0x110; ++address)
        state.memory.codeWords[address] = 0x5555;
    segment.overflowReported = segment.overlapReported = true;
    segment.Init(state, 0x100, 4, 8);
    EXPECT_EQ(segment.base, 0x100);
    EXPECT_EQ(segment.highWater, 0x100);
    EXPECT_EQ(segment.next, 0x100);
    EXPECT_EQ(segment.secondBase, 0x100);
    EXPECT_EQ(segment.presetEnd, 0x104);
    EXPECT_EQ(segment.limit, 0x108);
    EXPECT_FALSE(segment.overflowReported || segment.overlapReported);
    // 0x107 is the last of eight words from 0x100; 0x108 lies just past them and keeps the
    // pattern.
    EXPECT_EQ(state.memory.codeWords[0x107], 0);
    EXPECT_EQ(state.memory.codeWords[0x108], 0x5555);
    EXPECT_TRUE(segment.Contains(0x100));
    EXPECT_FALSE(segment.Contains(0x108));

    segment.Relocate(0x20);
    EXPECT_EQ(segment.base, 0x120);
    EXPECT_EQ(segment.presetEnd, 0x124);
    EXPECT_EQ(segment.limit, 0x128);
    EXPECT_TRUE(segment.Contains(0x127));

    SegmentTable table;
    table[3].base = 7;
    ResetSegmentTable(table);
    for (const SegmentDescriptor& entry : table)
        EXPECT_EQ(entry.base, -1);
}

TEST_F(SegmentEmitterTest, WordsTakeThePositionAndReportOverlapAndOverflowOnce)
{
    // A length of two words: 0x200 and 0x201 fit, and 0x202 is the first address past them.
    segment.Init(state, 0x200, 0, 2);
    state.code.programCounter = 0x200;
    state.code.overwriteCheck = true;
    // With overwriteCheck on, this used record makes the second word report an overlap.
    state.memory.codeRecords[0x201] = {7, 0, assembler::kMarkStatementStart, 0};
    EXPECT_EQ(EmitSegmentWord(state, segment, 0x1234), 0);
    const assembler::CodeRecord record = state.memory.codeRecords[0x200];
    EXPECT_EQ(record.line, 42u);
    EXPECT_EQ(record.file, 1u);
    EXPECT_EQ(record.mark, assembler::kMarkData);
    EXPECT_EQ(state.memory.codeWords[0x200], 0x1234);
    EXPECT_EQ(EmitSegmentWord(state, segment, 1), kSegmentOverlap);
    // The word goes to 0x202, so next becomes 0x203 and passes the limit of 0x202; this emitter
    // also marks the block.
    EXPECT_EQ(EmitSegmentPageWord(state, segment, 2), kSegmentPassedLimit);
    EXPECT_TRUE(assembler::IsBlockUsed(state, 0x202));
    EXPECT_FALSE(assembler::IsBlockUsed(state, 0x100));
    // The fourth word meets a used record and lies past the limit, yet both flags are already set,
    // so it reports 0.
    state.memory.codeRecords[0x203] = {7, 0, assembler::kMarkStatementStart, 0};
    EXPECT_EQ(EmitSegmentWord(state, segment, 3), 0) << "each report comes once";
    EXPECT_EQ(state.code.programCounter, 0x204u);
    EXPECT_EQ(segment.next, 0x204);
    EXPECT_EQ(segment.highWater, 0x204);
}

TEST_F(SegmentEmitterTest, ABinaryFilesItemsBecomeWords)
{
    platform::TemporaryFolder folder;
    const auto file = folder.Write("v.bin", std::string("\x01\x02\x03\x04\x05", 5));
    // Five bytes divide evenly by neither 2 nor 3, so the last item is padded: at width 3, bytes
    // 04 05 give 0x0504 and the absent sixth gives 0x00.
    struct Case {
        int width;
        std::vector<uint16_t> words;
    } cases[] = {
        {1, {0x01, 0x02, 0x03, 0x04, 0x05}},
        {2, {0x0201, 0x0403, 0x0005}},
        {3, {0x0201, 0x03, 0x0504, 0x00}},
    };
    for (const Case& c : cases) {
        state.code.programCounter = 0x300;
        // Init zeroes the words left by the width before, so stale ones cannot satisfy the
        // comparison, and it clears the report flags.
        segment.Init(state, 0x300, 0, 0x10);
        ASSERT_EQ(EmitBinaryFile(state, segment, file, c.width), 0) << c.width;
        const std::vector<uint16_t> words(state.memory.codeWords + 0x300,
                                          state.memory.codeWords + 0x300 + c.words.size());
        EXPECT_EQ(words, c.words) << c.width;
        EXPECT_EQ(segment.next, 0x300 + static_cast<int32_t>(c.words.size()));
    }
    EXPECT_FALSE(EmitBinaryFile(state, segment, file, 4));
    EXPECT_FALSE(EmitBinaryFile(state, segment, folder / "missing.bin", 1));
    // Two words of room remain and the file needs five, so the emitter refuses before placing one.
    state.code.programCounter = assembler::kCodeWordCount - 2;
    EXPECT_FALSE(EmitBinaryFile(state, segment, file, 1)) << "past the image";
}

} // namespace
} // namespace debugger
