// Reading and writing the target by address: ROM words, I/O registers in
// host and ICE mode (with the crosswise pair), extra words, busy refusals
// and the change marks after an ICE run.
#include "target_fixture.h"

namespace debugger {
namespace {

class TargetAccessTest : public ::testing::Test, public TargetFixture {};

TEST_F(TargetAccessTest, RomWordsReadWithWidth16UpTo0x3FFFF)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    // A recognisable value in the last readable word, so that the upper end of the range is tested
    // from both sides.
    program.State().memory.codeWords[0x3FFFF] = 0x1234;
    std::string name;
    uint32_t attribute = 0;
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceRom, 0x3FFFF), &name, &attribute), 0x1234u);
    // The upper half of the attribute is the width, 0x10 = 16 bits. One word further on, the value
    // is 0 and the width is gone, but the name is still made from the address.
    EXPECT_EQ(attribute, 0x00100001u);
    EXPECT_EQ(name, "ROM[03FFFF]");
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceRom, 0x40000), &name, &attribute), 0u);
    EXPECT_EQ(attribute, 1u);
    EXPECT_EQ(name, "ROM[040000]");
    // A refused ROM write returns the word that is there, not the 7 that was asked for.
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceRom, 0x3FFFF), 7), 0x1234u) << "read-only";
    EXPECT_EQ(program.State().memory.codeWords[0x3FFFF], 0x1234);
}

TEST_F(TargetAccessTest, SpacesThatServeNoValueGive0)
{
    for (uint32_t space : {0u, 2u, 5u, 6u, 7u}) {
        // Starts at 99 so that a 0 afterwards proves the call set it. The name may be null when
        // the caller does not want it.
        uint32_t attribute = 99;
        EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(space, 3), nullptr, &attribute), 0u) << space;
        EXPECT_EQ(attribute, 0u) << space;
    }
    for (uint32_t space : {2u, 5u, 6u, 7u})
        EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(space, 3), 9), 0u) << space;
}

TEST_F(TargetAccessTest, BeforeTheIceTableIOIsNamedByIndexAndHostIOReads0)
{
    std::string name;
    uint32_t attribute = 0;
    // Without the ICE's register table the write has no effect and the name falls back to the
    // index in hexadecimal. The attribute still gives a width of 4 bits.
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceIo, 0x2A), 9), 0u);
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 0x2A), &name, &attribute), 0u);
    EXPECT_EQ(name, "IO[2A]");
    EXPECT_EQ(attribute, TargetAttribute(1, 4));
    EXPECT_EQ(access.ReadIoRegisterByName("PC"), 0u);
}

TEST_F(TargetAccessTest, IceIORegistersComeFromTheRegisterTable)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    // The run stops at address 10, which makes the expected PC value known. The PC is I/O index 55
    // in the table and is 24 bits wide.
    ASSERT_TRUE(ice.SetBreakpoint(10, true));
    ice.Go();
    std::string name;
    uint32_t attribute = 0;
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 55), &name, &attribute), 10u);
    EXPECT_EQ(name, "PC");
    EXPECT_EQ(attribute >> 16, 24u);
    EXPECT_EQ(access.ReadIoRegisterByName("PC"), 10u);
    // Names are matched with their case, and a name that is not found gives 0.
    EXPECT_EQ(access.ReadIoRegisterByName("pc"), 0u);
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 2), &name, &attribute), 0u);
    EXPECT_EQ(name, "P2");
    EXPECT_EQ(attribute, TargetAttribute(1, 4)) << "unchanged since the run began";
    // The first run left P2 at 0, so its mark was 1. This run takes it to 1, and the mark becomes
    // 2 for a changed value.
    ice.Go();
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 2), nullptr, &attribute), 1u);
    EXPECT_EQ(attribute, TargetAttribute(2, 4)) << "the run counted on";
}

TEST_F(TargetAccessTest, NextIsWrittenCrosswiseAndShownFromTheCacheUntilTheNextStep)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    // Index 26 reads as NEXT, but a write to it lands in the NEXTPLY row. Until the next step a
    // read returns the written 5 from the cache; afterwards it returns the real NEXT row.
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceIo, 26), 5), 5u);
    EXPECT_EQ(RowValue("NEXTPLY"), 5u) << "ICE id 190 took it";
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 26), nullptr, nullptr), 5u);
    ASSERT_TRUE(ice.StepInstruction(true));
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 26), nullptr, nullptr), RowValue("NEXT"));
}

TEST_F(TargetAccessTest, WritesWhileBusyChangeNothing)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    // Set after the start, which needs the target free. A busy write still returns the value it
    // was given, so the result does not tell whether anything was written; the transfers, the RAM
    // image and the later reads do.
    run.busy = 1;
    const size_t before = pelcon.Transcript().size();
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceRam, 3), 6), 6u);
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceIo, 26), 6), 6u);
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceExtra, 1), 6), 6u);
    EXPECT_TRUE(TransfersAfter(before).empty());
    EXPECT_EQ(program.State().memory.ramImage[3], 0u);
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceExtra, 1), nullptr, nullptr), 0u);
    // The refused write must not leave its 6 in the cache, or this read would show it.
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceIo, 26), nullptr, nullptr), RowValue("NEXT"));
}

TEST_F(TargetAccessTest, RamAndExtraWordsAreWritten)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    // A RAM write has to reach both the ICE's shadow and the program's RAM image, or the two would
    // disagree about the cell.
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceRam, 0x30), 7), 7u);
    EXPECT_EQ(ice.ReadRamShadow(0x30), 7);
    EXPECT_EQ(program.State().memory.ramImage[0x30], 7u);
    EXPECT_EQ(access.WriteTargetValue(MakeTargetAddress(kSpaceExtra, 2), 0xA), 0xAu);
    std::string name;
    uint32_t attribute = 0;
    EXPECT_EQ(access.ReadTargetValue(MakeTargetAddress(kSpaceExtra, 2), &name, &attribute), 0xAu);
    // Mark 2 shows the extra word as changed, with a width of 4 bits.
    EXPECT_EQ(attribute, TargetAttribute(2, 4));
}

TEST_F(TargetAccessTest, FetchCodeWordAdvancesTheAddress)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    uint32_t address = 1;
    uint16_t word = 0;
    // The word comes from the address passed in, 1, and the address then moves to 2, so repeated
    // calls walk through the code.
    EXPECT_EQ(access.FetchCodeWord(&address, &word), 1);
    EXPECT_EQ(address, 2u);
    EXPECT_EQ(word, program.State().memory.codeWords[1]);
    // `first` starts at 9 so that the 0 below must have been set by the call.
    uint32_t first = 9, end = 0;
    access.GetCodeAddressRange(&first, &end);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(end, program.State().code.codeSize);
}

} // namespace
} // namespace debugger
