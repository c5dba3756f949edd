/*
 * Checks the packing of code words into bytes, the three checksums and the choice of words for the
 * image, using values small enough to work out by hand. The fixture numbers the code words from 1,
 * so a shifted or missing word shows up at once.
 */
#include "assembler/rom_outputs.h"

#include "assembler/asm_state.h"
#include "../../tests/asm_fixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace assembler {
namespace {

TEST(RomImage, PacksSevenAndSevenBitsLowByteFirst)
{
    // 0x1234 splits into 0x24 (bits 7 to 13) and 0x34 (bits 0 to 6); 0xC000 has only the two top
    // bits, which are dropped.
    const std::vector<uint16_t> words = {0x3FFF, 0x0080, 0x007F, 0xC000, 0x1234};
    EXPECT_EQ(PackRomImage(words), std::string_view("\x7F\x7F\x01\x00\x00\x7F\x00\x00\x24\x34", 10));
}

TEST(RomImage, ChecksumsTakeTheLowTenBits)
{
    std::vector<uint16_t> words(0x30, 0xFFFF);
    EXPECT_EQ(RomWordSum(words), static_cast<uint16_t>(0x30 * 0x3FF));
    EXPECT_EQ(RomWordXor(words), 0); // the first 0x30 words are not in the XOR
    // 0xFC01 counts as 1, its low ten bits, and 1 ^ 3 gives 2.
    words.push_back(0xFC01);
    words.push_back(0x0003);
    EXPECT_EQ(RomWordXor(words), 0x002);
    EXPECT_EQ(RomWordSum(std::vector<uint16_t>(100, 0x3FF)), static_cast<uint16_t>(100 * 0x3FF)); // kept to 16 bits
    EXPECT_EQ(ByteSum(std::string(300, '\xFF')), static_cast<uint16_t>(300 * 255));
}

class PrepareRomWordsTest : public AsmFixture {
protected:
    PrepareRomWordsTest()
    {
        state.code.romSize = 16;
        // Twenty words are filled but romSize is 16, so copying too many would be noticed.
        std::iota(memory->codeWords, memory->codeWords + 20, 1);
    }
};

TEST_F(PrepareRomWordsTest, TakesRomSizeWords)
{
    RomWords expected(16);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(PrepareRomWords(state), expected);
}

TEST_F(PrepareRomWordsTest, VerificationReservesTheLastEightWords)
{
    state.checksum.requested = true;
    state.checksum.firstRun = true;
    // Set already in the first run to show that it is ignored there.
    state.checksum.firstXor = 0x155;
    const RomWords first = PrepareRomWords(state);
    EXPECT_EQ(first, (RomWords{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));

    state.checksum.firstRun = false;
    EXPECT_EQ(PrepareRomWords(state), (RomWords{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0x155}));

    // With five words no code is copied at all, yet the last word still receives the XOR.
    state.code.romSize = 5; // smaller than the reserved words
    EXPECT_EQ(PrepareRomWords(state), (RomWords{0, 0, 0, 0, 0x155}));
}

} // namespace
} // namespace assembler
