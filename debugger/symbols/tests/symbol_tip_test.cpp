// The editor's tip for the word under the mouse.
#include "symbols/symbol_tip.h"

#include "assembler/symbol_services.h"
#include "symbol_fixture.h"

namespace debugger {
namespace {

using testing::kByteType;
using testing::Member;
using testing::kWordType;

// Defines symbols of many kinds and sets just the target cells whose values the expected texts
// show; cells left out read 0.
class SymbolTipTest : public testing::SymbolFixture {
protected:
    SymbolTipTest()
    {
        Define("COUNT_END", assembler::kKindConstant, 0x0A);
        Define("K", assembler::kKindConstant, 0x10);
        Define("Delay", assembler::kKindCodeLabel, 0x14);
        Define("Undone", '1', 0);
        Define("Done", '/', 0x120);
        Define("TABLE", 'F', 0x345);
        // The value is wider than 16 bits on purpose, to show that the tip prints only the lower
        // four digits.
        Define("IMM", 'R', 0x12345);
        Define("NOMEM", '^', 0);
        Define("PC", assembler::kKindIceRegister, 0);
        Define("TMR", assembler::kKindIoRegister, 5);
        Define("TMR_ON", assembler::kKindIoBit, 2u << 16 | 5);
        Define("F", assembler::kKindRamBit, 2u << 16 | 0x12);
        Define("V", assembler::kKindDataLabel, 0x20);
        Define("ARR", assembler::kKindDataLabel, 4u << 16 | 0x30);
        Define("LATE", assembler::kKindConstant, 1).flags |= assembler::kSymbolNotFinal;
        const uint16_t point = AddType("POINT", 3, {Member("x", kByteType, 0), Member("y", kWordType, 1)});
        // flag and mode both lie in cell 3 and both start at bit 1, so one RAM value serves the
        // two of them.
        assembler::MemberRecord flag = Member("on", testing::kBitType, 3, assembler::kMemberBitField);
        flag.bitPosition = 1;
        flag.bitWidth = 1;
        assembler::MemberRecord mode = Member("mode", kByteType, 3, assembler::kMemberBitField);
        mode.bitPosition = 1;
        mode.bitWidth = 3;
        // The ten cells of SHAPE are at in 0 to 2, the bit fields in 3, and two three-cell
        // elements of pts from 4 on.
        const uint16_t shape = AddType("SHAPE", 10, {Member("at", point, 0, assembler::kMemberStructure), flag, mode,
                                                     Member("pts", point, 4, assembler::kMemberStructureArray, 0, 2)});
        Typed("w", kWordType, 1, 0x50);
        Typed("t", kByteType, 4, 0x60);
        Typed("sh", shape, 1, 0x70);
        Typed("ps", point, 3, 0x90);
        // 4 has only bit 2 set, the bit that F names.
        target.ram[0x12] = 0x4;
        target.ram[0x20] = 0xC;
        target.ram[0x32] = 0x7;
        target.ram[0x50] = 0x9;
        target.ram[0x62] = 0x3;
        target.ram[0x73] = 0xA; // 1010: bit 1 set, bits 1-3 = 5
        // The fake target reports 4 as the width of a register, so only the last digit of 0x1234
        // shows up in the tip.
        target.values[kRegisterSpace | 0] = 0x1234;
        target.values[kIoSpace | 5] = 0x4;
        // With the path registered, the look-up gets a real file number and not the 0xFFFF of an
        // unknown file.
        state.sourceFiles.Add("/src/demo.asm");
    }

    // The path and line are fixed because none of these symbols is a local; only the text at the
    // mouse varies.
    std::string Tip(std::string_view text) { return DescribeSymbolAtCursor(state, target, built, text, "/src/demo.asm", 3); }

    // The usual state is no build running and one finished; tests that need another overwrite it
    // in their own fixture object.
    TipBuildState built{false, true};
};

TEST_F(SymbolTipTest, EachKindHasItsText)
{
    // Addresses are the start plus the offsets: sh.pts[1] is 0x70 + 4 + 3 = 0x77 and ps[2] is 0x90
    // + 2 * 3 = 0x96. V.3 reads 1 because 0xC is 1100 binary. ARR[4] is one past the last element
    // and has no tip. Text after the operand, such as a comma or a comment, must not alter the
    // result.
    const std::pair<const char*, const char*> cases[] = {
        {"COUNT_END       EQU     10", "EQU : COUNT_END => 000A"},
        {"V,A", "RAM V (0020) => C"},
        {"ARR[2] ; a comment", "RAM ARR[2] (0032) => 7"},
        {"K,1", "EQU : K => 0010"},
        {"Delay", "LABEL : Delay => 000014"},
        {"Undone", "PROC : [Undone = No defined]"},
        {"Done", "PROC : Done => 000120"},
        {"TABLE", "DATA LABEL : TABLE => 000345"},
        {"IMM", "IMM : IMM => #2345"},
        {"NOMEM", "NOMEM : [No allocate memory]"},
        {"PC", "REG : [PC] => 4"},
        {"TMR", "REG TMR (0005) => 4"},
        {"TMR_ON", "REG BIT : [TMR_ON] => 1, adr = 05, bit = 2"},
        {"F", "RAM BIT : F (0012).2 => 1"},
        {"V", "RAM V (0020) => C"},
        {"V.3", "RAM BIT : V (0020).3 => 1"},
        {"ARR", "RAM ARR[4] (offset 0x30)"},
        {"ARR[2]", "RAM ARR[2] (0032) => 7"},
        {"ARR[2].1", "RAM BIT : ARR[2] (0032).1 => 1"},
        {"ARR[4]", ""},
        {"w", "WORD w (0050) => 9"},
        {"w.3", "WORD BIT : [w:000050.3] => 1"},
        {"t", "BYTE t [4] (offset 000060)"},
        {"t[2]", "BYTE t [2] (0062) => 3"},
        {"sh", "STRUCT SHAPE sh (offset 000070)"},
        {"sh.at", "STRUCT POINT at (offset 000070)"},
        {"sh.at::y", "WORD y (0071) => 0"},
        {"sh.on", "BIT BIT : [on:000073.1] => 1"},
        {"sh.mode", "BYTE BIT : [mode:000073.1-3] => 5"},
        {"sh.pts", "struct POINT.pts : [0x2] (offset 000074)"},
        {"sh.pts[1]", "struct POINT pts [0x1] (offset 000077)"},
        {"ps", "STRUCT POINT ps : [0x3] (offset 000090)"},
        {"ps[2]", "STRUCT POINT ps [0x2] (offset 000096)"},
        {"sh.nothing", ""},
        {"LATE", ""},
        {"NONE", ""},
        {"", ""},
    };
    for (const auto& [text, tip] : cases)
        EXPECT_EQ(Tip(text), tip) << text;
}

TEST_F(SymbolTipTest, NoTipWhileABuildRunsOrBeforeTheFirst)
{
    // This is a rebuild, with an earlier build finished and a new one running; the second case has
    // had no build at all.
    built = {true, true};
    EXPECT_EQ(Tip("K"), "");
    built = {false, false};
    EXPECT_EQ(Tip("K"), "");
}

TEST_F(SymbolTipTest, TheDescribedSymbolIsNoted)
{
    Define("PLACED", assembler::kKindConstant, 1, assembler::PackSourcePosition(0, 42));
    // The tip has to be asked for first, since the symbol is noted only as part of describing it.
    EXPECT_EQ(Tip("PLACED"), "EQU : PLACED => 0001");
    EXPECT_EQ(assembler::GetInspectedSymbolPos(state), assembler::PackSourcePosition(0, 42));
}

} // namespace
} // namespace debugger
