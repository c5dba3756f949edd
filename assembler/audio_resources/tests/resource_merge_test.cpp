/*
 * Tests the steps that build the ROM image behind a program: merging files, completing the unused
 * words, checking the segment fields and sorting resources into sections. The merge tests start
 * from a program of 100 words in a ROM of 1024 and follow the top from call to call. Expected
 * addresses are worked out by hand from the alignment, and report lines show them in hexadecimal.
 */
#include "assembler/build_report.h"

#include "../../chip_config/tests/device_fixture.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

// Low byte first, the order in which the merge reads a word.
std::string Words(std::initializer_list<uint16_t> words)
{
    std::string bytes;
    for (uint16_t word : words) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>(word >> 8);
    }
    return bytes;
}

class ResourceMergeTest : public DeviceFixture {
protected:
    ResourceMergeTest()
    {
        state.code.romSize = 1024;
        state.code.programTop = 100;
        state.code.romTop = 100;
    }
    // Each merge appends its line here, so a second call in the same test leaves the first line in
    // place.
    std::string report;
};

TEST_F(ResourceMergeTest, MergesBehindTheProgramAtTheAlignment)
{
    // Five bytes: two words and one byte left over. From 100 the alignment of 32 leads to 128,
    // which the report shows as 80.
    const auto path = sourceFolder.Write("SPHTST.OK", Words({0x1111, 0x2222}) + "\x33");
    ASSERT_EQ(MergeResourceFile(state, path, 32, report), 128u);
    EXPECT_EQ(report, "80-81 2\n"); // the odd last byte is no word
    for (uint32_t a = 100; a < 128; ++a)
        ASSERT_EQ(memory->codeWords[a], 0x00C0) << a;
    EXPECT_EQ(memory->codeWords[128], 0x1111);
    EXPECT_EQ(memory->codeWords[129], 0x2222);
    EXPECT_EQ(state.code.programTop, 100u); // instruction words only
    EXPECT_EQ(state.code.romTop, 130u);

    // The next one goes behind it.
    ASSERT_EQ(MergeResourceFile(state, sourceFolder.Write("one.bin", "\x01\x02\x03"), 16, report), 144u);
    // The top of 130 rounds up to 144, hexadecimal 90, and three bytes give one word.
    EXPECT_EQ(report, "80-81 2\n90-90 1\n");
    EXPECT_EQ(memory->codeWords[144], 0x0201);
}

TEST_F(ResourceMergeTest, DataAfterTheLastInstructionStays)
{
    state.code.romTop = 140; // data words from 100 to 139
    memory->codeWords[139] = 0x0ABC;
    // The higher top of 140 counts, not the program's 100, so the file goes to 160 and the padding
    // starts at 140.
    ASSERT_EQ(MergeResourceFile(state, sourceFolder.Write("a.bin", Words({7})), 32, report), 160u);
    EXPECT_EQ(memory->codeWords[139], 0x0ABC);
    EXPECT_EQ(memory->codeWords[140], 0x00C0);
    EXPECT_EQ(state.code.romTop, 161u);
}

TEST_F(ResourceMergeTest, BeyondRomSizeReportsAndStillMovesTheTop)
{
    state.code.romSize = 130;
    // Three words from 128 would end at 131, one past the ROM size of 130.
    ASSERT_EQ(MergeResourceFile(state, sourceFolder.Write("big.bin", Words({1, 2, 3})), 32, report), 128u);
    EXPECT_EQ(report, "80-82 3\n");
    // When the file does not fit, even the padding in front of it is left out.
    EXPECT_EQ(memory->codeWords[100], 0);
    EXPECT_EQ(memory->codeWords[128], 0);
    EXPECT_EQ(state.code.romTop, 131u);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text,
              "error A0063: error - the summation of audio data and progaram exceeds limited ROM SIZE.");
    EXPECT_FALSE(state.code.assemblyOk);
}

TEST_F(ResourceMergeTest, MissingFileIsReported)
{
    const auto path = sourceFolder / "gone.bin";
    // A file that can't be read leaves the report and the top as they were.
    EXPECT_FALSE(MergeResourceFile(state, path, 32, report));
    EXPECT_EQ(report, "");
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "The file " + path.string() + " can't open to read ...");
    EXPECT_EQ(state.code.romTop, 100u);
}

TEST_F(ResourceMergeTest, CompletesTheImageUpToRomSize)
{
    // The ROM ends at 144: words 100 to 127 are padding, and the blank pattern covers 128 to 143.
    state.code.romSize = 0x90;
    memory->codeWords[0x84] = 0x0155;
    CompleteRomImage(state);
    EXPECT_EQ(memory->codeWords[99], 0);
    for (uint32_t a = 100; a < 128; ++a)
        ASSERT_EQ(memory->codeWords[a], 0x00C0) << a;
    EXPECT_EQ(memory->codeWords[0x80], 0x03FF); // 0x80 ^ 0x01: bit 1 clear
    EXPECT_EQ(memory->codeWords[0x82], 0x0000); // 0x82 ^ 0x01: bit 1 set
    EXPECT_EQ(memory->codeWords[0x84], 0x0155); // not empty: kept
    // 0x8F XOR 0x01 is 0x8E, which has bit 1 set, so the word is zero.
    EXPECT_EQ(memory->codeWords[0x8F], 0x0000);
    EXPECT_EQ(memory->codeWords[0x90], 0);      // beyond the ROM
}

TEST_F(ResourceMergeTest, SegmentCheckLogsEveryBadBlockAndNotesIt)
{
    for (uint32_t a = 16; a < 32; ++a)
        memory->codeWords[a] = 0x0400; // segment 1
    // Only the last word of the block differs from its first, which is enough to make the block
    // bad.
    memory->codeWords[31] = 0x0800;    // segment 2
    memory->codeWords[40] = 0x3C00;    // beyond the top: not checked
    // The block at 32 is compared up to word 39 and holds only zeros, so it does not appear in the
    // log.
    EXPECT_FALSE(CheckSegmentBlocks(state, sourceFolder.Path(), 40));

    std::string expected = "The segment data for every 16 address should be the same. Just like the segment of "
                           "address 0x0000~0x000F should be the same and so on\r\n\r\n\tAddress\t\tSegment\r\n\r\n";
    // All 16 words of the bad block are listed, with addresses of five hexadecimal digits; the
    // loop builds the 15 that agree.
    for (int a = 16; a < 31; ++a)
        expected += "\r\n\t0x000" + std::string(1, "0123456789abcdef"[a / 16]) + "0123456789abcdef"[a % 16] + "\t\t0x1";
    expected += "\r\n\t0x0001f\t\t0x2";
    EXPECT_EQ(sourceFolder.Read("FILE_FORMAT_ERROR.log"), expected);
    EXPECT_EQ(host.numbered, std::vector<std::string>{
                                 "There are some segment data error, please modify it according to FILE_FORMAT_ERROR.LOG file."});
    // A note: the build goes on, and the summary counts no error for it.
    EXPECT_EQ(state.log.errorCount, 0);
    EXPECT_EQ(state.log.warningCount, 0);
    EXPECT_TRUE(state.code.assemblyOk);

    // With the block uniform again, the check passes and removes the log the first call wrote.
    memory->codeWords[31] = 0x0400;
    EXPECT_TRUE(CheckSegmentBlocks(state, sourceFolder.Path(), 40));
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "FILE_FORMAT_ERROR.log"));
}

TEST(ResourceSections, CountByTheFirstFullStopOfTheFileName)
{
    // A.B.WAV counts as nothing, because its extension is taken from the first full stop and reads
    // .B.WAV; the one in the folder v1.0 is ignored.
    const struct {
        const char* name;
        SectionKind kind;
    } cases[] = {
        {"hello.wav", SectionKind::Voice}, {"HELLO.WAV", SectionKind::Voice}, {"table.dat", SectionKind::Data},
        {"QV0#XO.WAV", SectionKind::None}, {"qv1#xo.wav", SectionKind::None}, {"SIL#XO.WAV", SectionKind::None},
        {"A.B.WAV", SectionKind::None},    {"song.mld", SectionKind::None},   {"v1.0\\voice.wav", SectionKind::Voice},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceSectionKind(c.name), c.kind) << c.name;
}

} // namespace
} // namespace assembler
