#include "assembler/disassembler.h"

#include "../../tests/asm_fixture.h"
#include "assembler/code_image.h"
#include "demo_chip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace assembler {
namespace {

using testing::CompileForTest;
using testing::DemoChip;
using testing::Installed;
using testing::SampleChip;

std::string Text(const InstructionSet& set, std::uint16_t word)
{
    std::string text;
    bool matched = DisassembleWord(set, word, text);
    EXPECT_EQ(matched, !text.empty()) << std::hex << word;
    return matched ? text : "(none)";
}

class DisassembleAtTest : public AsmFixture {
protected:
    // The words placed at `at` and read back; the words DisassembleAt took.
    int Read(const InstructionSet& set, const std::vector<std::uint16_t>& words, std::string& text,
             std::uint32_t at = 0x100)
    {
        for (std::size_t i = 0; i < words.size(); ++i)
            GetCodeWordPtr(state, at + static_cast<std::uint32_t>(i)) = words[i];
        std::uint32_t address = at;
        return DisassembleAt(state, set, address, text);
    }
};

TEST_F(DisassembleAtTest, TurnsEveryDemoInstructionFormBackIntoText)
{
    const InstructionSet set = Installed(DemoChip());
    struct Case {
        std::vector<std::uint16_t> words;
        const char* text;
    };
    const Case cases[] = {
        {{0x000}, "NOP"}, {{0x001}, "RET"}, {{0x002}, "RETI"}, {{0x003}, "HALT"},
        {{0x04A}, "MOV R1 , R2"}, {{0x0B8}, "ADD R7 , R0"}, {{0x0C3}, "SUB R0 , R3"}, {{0x124}, "AND R4 , R4"},
        {{0x16D}, "OR R5 , R5"}, {{0x1B6}, "XOR R6 , R6"}, {{0x1FF}, "CMP R7 , R7"},
        {{0x35A, 0x023}, "MOV R3 , # 0x5A"}, {{0x300, 0x030}, "ADD R0 , # 0x0"}, {{0x3FF, 0x047}, "CMP R7 , # 0xFF"},
        {{0x280, 0x012}, "LD R1 , ( R2 )"}, {{0x280, 0x01A}, "LD R1 , ( R2 + )"},
        {{0x281, 0x043}, "ST ( R3 ) , R4"}, {{0x281, 0x04B}, "ST ( R3 + ) , R4"},
        {{0x282, 0x024}, "IN R2 , TMR"}, {{0x283, 0x057}, "OUT INTF , R5"},
        {{0x284, 0x017}, "BSET PB , 0x7"}, {{0x285, 0x050}, "BCLR TCON , 0x0"},
        {{0x286, 0x017}, "SHL R1 , 8"}, {{0x287, 0x000}, "SHR R0 , 1"},
        {{0x200, 0x123}, "JMP 0x123"}, {{0x243, 0x3FF}, "CALL 0xFFF"},
        {{0x380, 0x0C0}, "BRA 0x80"}, {{0x37F, 0x0D0}, "BZ 0x7F"}, {{0x3FF, 0x0D1}, "BNZ 0xFF"},
        {{0x300, 0x0D2}, "BC 0x0"}, {{0x301, 0x0D3}, "BNC 0x1"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(Read(set, c.words, text), static_cast<int>(c.words.size())) << c.text;
        EXPECT_EQ(text, c.text) << std::hex << c.words[0];
    }
}

TEST_F(DisassembleAtTest, WordsThatNoEntryExplainsAreUnknown)
{
    const InstructionSet set = Installed(DemoChip());
    // 0x004: no such operation; 0x200: the first word of a JMP, which needs
    // its second; 0xF000: bits above the ten of a word.
    for (std::uint16_t word : {0x004, 0x200, 0xF000}) {
        std::string text = "old";
        EXPECT_FALSE(DisassembleWord(set, word, text)) << std::hex << word;
        EXPECT_EQ(text, "");
    }
    // IN with the IO_LIST slot left empty; BSET with a bit outside every
    // field; a second word above the operand fields of MOV #; a first word
    // past the operations that keep their operands in the second word.
    for (const std::vector<std::uint16_t>& words : std::vector<std::vector<std::uint16_t>>{
             {0x282, 0x003}, {0x284, 0x008}, {0x300, 0x028}, {0x288, 0x000}}) {
        std::string text;
        EXPECT_EQ(Read(set, words, text), 0) << std::hex << words[0] << " " << words[1];
        EXPECT_EQ(text, kUnknownInstructionText);
    }
    std::string text;
    EXPECT_FALSE(DisassembleWord(InstructionSet(), 0x0000, text)) << "nothing loaded";
}

TEST(Disassembler, AnEntryWithBitsLeftOverGivesWayToTheNext)
{
    const InstructionSet set = Installed(CompileForTest(
        "[NAME]\n"
        "REG : R0 ; R1 ; R2 ; R3\n"
        "IND : ( REG ) #: 0x0 $1,0\n"
        "INDINC : ( REG + ) #: 0x4 $1,0\n"
        "MEM : IND || INDINC\n"
        "OFS : 1 ~ 4\n"
        "[SYNTAX]\n"
        "LD MEM #: DW 0x5000 $1,0\n"
        "LDW ADR_ABS(3) #: DW 0x5000 $1,0\n"
        "ADDQ OFS #: DW 0x6000 $1,0\n"
        "SUBQ ADR_ABS(2) #: DW 0x6000 $1,0\n"));
    EXPECT_EQ(Text(set, 0x5002), "LD ( R2 )");
    // IND is tried first and leaves bit 2: the whole LD entry fails.
    EXPECT_EQ(Text(set, 0x5006), "LDW 0x6");
    EXPECT_EQ(Text(set, 0x6000), "ADDQ 1"); // a range with base 1 prints in decimal
    EXPECT_EQ(Text(set, 0x6003), "ADDQ 4");
}

// Classes C1 to C<levels>, each of them `members` references to the one
// before it (C0 <- C1 <- ...), and an instruction "NOP" with the last.
std::string NestedClasses(int levels, const std::string& first, const std::string& member)
{
    std::string sym = "[NAME]\nC0 : " + first + "\n";
    for (int level = 1; level <= levels; ++level) {
        std::string before = "C" + std::to_string(level - 1);
        std::string definition = member;
        for (std::size_t at; (at = definition.find('@')) != std::string::npos;)
            definition.replace(at, 1, before);
        sym += "C" + std::to_string(level) + " : " + definition + "\n";
    }
    return sym + "[SYNTAX]\nNOP C" + std::to_string(levels) + " #: DW 0x0000 $1,0\n";
}

// 7^31 ways lead to the innermost class, which wants bit 0: a word without
// it tries each class once, as the .BOL of this shape in the fuzz
// reproducers shows.
TEST(Disassembler, ARefusedWordOfNestedReferenceClassesIsDoneWithAtOnce)
{
    const InstructionSet set =
        Installed(CompileForTest(NestedClasses(31, "ZZ #: 0x1", "@ || @ || @ || @ || @ || @ || @")));
    EXPECT_EQ(Text(set, 0x0001), "NOP ZZ");
    EXPECT_EQ(Text(set, 0x0000), "(none)");
}

// Classes that each take the one before twice: the text doubles at every
// level. Deep enough, one word would cost gigabytes; it is unknown instead,
// while a few levels of the same shape still decode.
TEST(Disassembler, AWordWhoseTextDoublesAtEveryClassHasABound)
{
    const std::string twice = "@ @ #: 0x0 $1,0 $2,0";
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += " ZZ";
    EXPECT_EQ(Text(Installed(CompileForTest(NestedClasses(4, "ZZ #: 0x0", twice))), 0x0000), "NOP" + sixteen);
    const ChipDescription deep = CompileForTest(NestedClasses(30, "ZZ #: 0x0", twice));
    EXPECT_EQ(deep.limitNotes.size(), 1u) << "the class past the matcher's depth";
    EXPECT_EQ(Text(Installed(deep), 0x0000), "(none)");
}

// The family formats the immediate byte of IMM_BYTE; the other data classes
// keep their bits, which fail the entry unless they are zero.
TEST(Disassembler, TheImmediateByteIsTheOnlyDataOperandWithAText)
{
    const InstructionSet set = Installed(CompileForTest(
        "[SYNTAX]\n"
        "PUSH IMM_BYTE #: DW 0x1000 $1,0\n"
        "LDB RAM_BYTE #: DW 0x2000 $1,0\n"));
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x1035, "PUSH #0x35"}, {0x10FF, "PUSH #0xFF"}, {0x1000, "PUSH #0x0"},
        {0x2000, "LDB"}, {0x2035, "(none)"},
    };
    for (const auto& [word, text] : cases)
        EXPECT_EQ(Text(set, word), text) << std::hex << word;
}

class RecordingSymbolList : public AddressSymbolList {
public:
    void AddMember(std::size_t nameIndex) override { members.push_back(nameIndex); }
    std::size_t Count() const override { return members.size(); }
    void RemoveNewest(std::size_t count) override { members.resize(members.size() - count); }
    std::vector<std::size_t> members;
};

std::size_t NameIndex(const InstructionSet& set, std::string_view name)
{
    for (std::size_t i = 0; i < set.Tables().names.size(); ++i)
        if (set.Tables().names[i].text == name)
            return i;
    return ~std::size_t(0);
}

TEST_F(DisassembleAtTest, CollectModeKeepsOnlyTheNamesOfTheMatchingEntry)
{
    const InstructionSet set = Installed(DemoChip());
    GetCodeWordPtr(state, 0x100) = 0x282; // IN R2 , TMR
    GetCodeWordPtr(state, 0x101) = 0x024;
    GetCodeWordPtr(state, 0x102) = 0x282; // R0 is read before the empty slot fails
    GetCodeWordPtr(state, 0x103) = 0x003;
    RecordingSymbolList list;
    std::uint32_t address = 0x100;
    EXPECT_EQ(CollectAddressSymbols(state, set, address, list), 2);
    EXPECT_EQ(list.members, (std::vector<std::size_t>{NameIndex(set, "R2"), NameIndex(set, "TMR")}));
    EXPECT_TRUE(set.IsIoRegisterName(NameIndex(set, "TMR")));
    EXPECT_FALSE(set.IsIoRegisterName(NameIndex(set, "R2")));

    list.members.clear();
    EXPECT_EQ(CollectAddressSymbols(state, set, address, list), 0);
    EXPECT_TRUE(list.members.empty());
    EXPECT_EQ(address, 0x103u);
}

// A register in the second word of a two-word instruction is collected, and
// that word is not read again as an instruction of its own.
TEST_F(DisassembleAtTest, CollectModeReadsATwoWordInstructionWhole)
{
    const InstructionSet set = Installed(CompileForTest(
        "[IO_LIST]\n"
        "PA, PB, PC, PD\n"
        "[SYNTAX]\n"
        "IN IO_LIST #: DW 0x020 $1,0\n"
        "OUTL IO_LIST CONST(4) #: DD 0x80000 $1,4 $2,0\n"));
    GetCodeWordPtr(state, 0x100) = 0x0200;
    GetCodeWordPtr(state, 0x101) = 0x0021; // OUTL PC 1; on its own it would read IN PB
    RecordingSymbolList list;
    std::uint32_t address = 0x100;
    EXPECT_EQ(CollectAddressSymbols(state, set, address, list), 2);
    EXPECT_EQ(address, 0x102u);
    EXPECT_EQ(list.members, (std::vector<std::size_t>{NameIndex(set, "PC")}));
}

TEST_F(DisassembleAtTest, ReadsTheCodeImageAndAdvances)
{
    const InstructionSet set = Installed(DemoChip());
    GetCodeWordPtr(state, 0x100) = 0x04A;
    GetCodeWordPtr(state, 0x101) = 0xF000;
    std::uint32_t address = 0x100;
    std::string text;
    EXPECT_EQ(DisassembleAt(state, set, address, text), 1);
    EXPECT_EQ(text, "MOV R1 , R2");
    EXPECT_EQ(address, 0x101u);
    EXPECT_EQ(DisassembleAt(state, set, address, text), 0);
    EXPECT_EQ(text, "UnKnow");
    EXPECT_EQ(address, 0x102u);
}

// The TQ40K sample chip splits a two-word instruction's 20 bits into bits
// 10-19 in the first word and 0-9 in the second.
TEST_F(DisassembleAtTest, TakesTheSecondWordOfTheSampleChipsTwoWordInstructions)
{
    const InstructionSet set = Installed(SampleChip("TQ40K.SYM"));
    struct Case {
        std::vector<std::uint16_t> words;
        int consumed;
        const char* text;
    };
    const Case cases[] = {
        {{0x0051}, 1, "NOP"}, {{0x005B}, 1, "PAGE3"}, {{0x0050}, 1, "RET1"}, {{0x0054}, 1, "INCA"},
        {{0x0047}, 1, "MOV A # 0x7"}, {{0x0397}, 1, "MOV P3STATE A"}, // the first RAM page that names 7
        {{0x0000, 0x0123}, 2, "JMP 0x123"}, {{0x0003, 0x03FF}, 2, "JMP 0xFFF"},
        {{0x0010, 0x0040}, 2, "CALL1 0x40"}, {{0x0021, 0x0000}, 2, "CALL2 0x400"}, {{0x003F, 0x0001}, 2, "CALL3 0x3C01"},
        {{0x02A0, 0x0010}, 2, "CAJE # 0xA 0x10"}, {{0x01A0, 0x0005}, 2, "CAJE DLY1 0x5"},
        {{0x0320, 0x00A7}, 2, "MOV DLY1 # 0x7"}, {{0x0300, 0x0003}, 2, "ADC A RL1"},
        // An immediate equate's byte takes the second word's low byte.
        {{0x0321, 0x0035}, 2, "MOV A #0x35"}, {{0x0321, 0x0000}, 2, "MOV A #0x0"},
        {{0x033A, 0x00FF}, 2, "MOV DLY1 #0xFF"}, {{0x0322, 0x000F}, 2, "AND A #0xF"},
        {{0x0323, 0x0080}, 2, "OR A #0x80"}, {{0x0324, 0x0001}, 2, "XOR A #0x1"}, {{0x0325, 0x0012}, 2, "ADD A #0x12"},
        // A play address: bits 10-13 as a jump's, 14-17 in bits 0-3, 4-9 in place.
        {{0x03C2, 0x0125}, 2, "PLAY 0x14920"}, {{0x0360, 0x0010}, 2, "PLAYM 0x10"},
        // A second word with bits above the low ten belongs to no two-word form.
        {{0x0010, 0x0400}, 0, "UnKnow"}, {{0x0010, 0x4000}, 0, "UnKnow"},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.words.size(); ++i)
            GetCodeWordPtr(state, 0x200 + static_cast<std::uint32_t>(i)) = c.words[i];
        GetCodeWordPtr(state, 0x200 + static_cast<std::uint32_t>(c.words.size())) = 0x0051;
        std::uint32_t address = 0x200;
        std::string text;
        EXPECT_EQ(DisassembleAt(state, set, address, text), c.consumed) << c.text;
        EXPECT_EQ(text, c.text) << c.words[0];
        EXPECT_EQ(address, 0x200u + static_cast<std::uint32_t>(std::max(c.consumed, 1))) << c.text;
    }
}

// The segment field (bits 10-13) that a completed image carries in words
// 32-47 is no part of the instruction the target runs; every other word
// keeps those bits, which a chip description may give its instructions.
TEST_F(DisassembleAtTest, OnlyWords32To47AreReadWithoutTheirSegmentField)
{
    const InstructionSet sample = Installed(SampleChip("TQ40K.SYM"));
    const InstructionSet own = Installed(CompileForTest("[SYNTAX]\nNOP #: DW 0x0000\nHALT #: DW 0x1400\n"));
    struct Case {
        const InstructionSet* set;
        std::uint32_t at;
        std::vector<std::uint16_t> words;
        int consumed;
        const char* text;
    };
    const Case cases[] = {
        {&sample, 32, {0x3C54}, 1, "INCA"}, {&sample, 32, {0x3C20, 0x3C10}, 2, "CALL2 0x10"},
        {&sample, 47, {0x3C5B}, 1, "PAGE3"},
        // The second word of an instruction at 47 lies outside the field's words.
        {&sample, 47, {0x3C20, 0x3C10}, 0, "UnKnow"}, {&sample, 0x200, {0x3C54}, 0, "UnKnow"},
        {&own, 0x200, {0x1400}, 1, "HALT"}, {&own, 31, {0x1400}, 1, "HALT"}, {&own, 48, {0x1400}, 1, "HALT"},
        {&own, 32, {0x1400}, 1, "NOP"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(Read(*c.set, c.words, text, c.at), c.consumed) << c.text << " at " << c.at;
        EXPECT_EQ(text, c.text) << std::hex << c.words[0] << " at " << c.at;
    }
}

} // namespace
} // namespace assembler
