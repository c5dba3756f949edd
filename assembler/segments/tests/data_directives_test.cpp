/*
 * Runs DW, DC and DS on operand text and checks the emitted words, the label, the program counter
 * and the errors. Operands, segment and counter are set first, the directive then runs inside
 * Statement, and the checks read the fixture's state afterwards. In the table tests the operand
 * text is replaced for each row.
 */
#include "segment_fixture.h"

#include "assembler/code_image.h"
#include "assembler/symbol_lookup.h"

namespace assembler {
namespace {

using DataDirectivesTest = SegmentFixture;

TEST_F(DataDirectivesTest, DwEmitsStringsAndExpressionsAsWords)
{
    // Strings pack two characters to a word, low byte first, and an odd last one gets a zero high
    // byte. Blanks, comments and continued lines between strings still join them, while a comma or
    // an expression starts a new element. Octal 101 is A, so the fifth row ends in B, A and gives
    // 0x4142.
    const struct {
        const char* operands;
        std::vector<uint16_t> words;
    } cases[] = {
        {"\"AB\"", {0x4241}},
        {"\"ABC\"", {0x4241, 0x0043}},
        {"\"A\" \"B\"", {0x4241}},
        {"\"A\" /* joined */ \"BC\" ", {0x4241, 0x0043}},
        {"\"A\\tB\\101\"", {0x0941, 0x4142}},
        {"1, 2", {1, 2}},
        {"1 2", {1, 2}},
        {"3*4 , \"Z\"", {12, 0x005A}},
        {"\"AB\" // comment", {0x4241}},
        {"1, \\ rest ignored\n 2", {1, 2}},
        {"\"A\" \\\n \"B\"", {0x4241}},
    };
    for (const auto& c : cases) {
        Operands(std::string(c.operands) + "\nNEXT\n");
        // The same start address for every row keeps the range read below to this row's words.
        state.code.programCounter = 0x40;
        Statement([&] { DwDirective(state, nullptr); });
        EXPECT_TRUE(Errors().empty()) << c.operands;
        // The range ends at the counter, so a surplus word fails the check just as a missing one
        // does.
        EXPECT_EQ(Words(0x40, state.code.programCounter), c.words) << c.operands;
        EXPECT_TRUE(state.token.IsEndOfLine()) << c.operands;
        EXPECT_EQ(state.segments.statementState, 1) << c.operands;
    }
}

TEST_F(DataDirectivesTest, MalformedListsEndTheStatementWithTheirError)
{
    // The first two rows have neither blank nor comma between elements, the third meets the line
    // end inside the quotes, and the last has a slash that opens no comment.
    const struct {
        const char* operands;
        const char* error;
    } cases[] = {
        {"\"AB\"1", "error A0021: syntax error - expected space to the next symbol."},
        {"(1)2", "error A0021: syntax error - expected space to the next symbol."},
        {"\"A", "error A0043: syntax error - expected \"string..\"."},
        {"\"A\" / 2", "error A0043: syntax error - expected \"string..\"."},
    };
    for (const auto& c : cases) {
        Operands(std::string(c.operands) + "\nNEXT\n");
        Statement([&] { DwDirective(state, nullptr); });
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.operands;
        // An operand error ends the statement but not the assembly, unlike the wrong-segment
        // errors tested further down.
        EXPECT_FALSE(state.diag.stopBuild) << c.operands;
        EXPECT_EQ(state.input.currentChar, 'N') << c.operands; // the rest of the line was skipped
    }
}

TEST_F(DataDirectivesTest, ALabelOnDwIsADataLabelAtItsFirstWord)
{
    Operands("7, 8\n");
    state.code.programCounter = 0x123;
    SymbolRecord* label = CreateSymbol(state, "TABLE");
    Statement([&] { DwDirective(state, label); });
    // DW gives the code label kind; kKindDataLabel comes from DS in .DATA.
    EXPECT_EQ(label->kind, kKindCodeLabel);
    // The label holds the address from before the two words were emitted at 0x123 and 0x124.
    EXPECT_EQ(label->value, 0x123u);
    EXPECT_EQ(Words(0x123, 0x125), (std::vector<uint16_t>{7, 8}));
    EXPECT_TRUE(IsBlockUsed(state, 0x123));
}

TEST_F(DataDirectivesTest, DcPlacesWordsInTheCodeTableAsDataOfAStatement)
{
    Operands("0x1234\n");
    state.code.programCounter = 0x10;
    Statement([&] { DcDirective(state, nullptr); });
    EXPECT_EQ(Words(0x10, 0x11), std::vector<uint16_t>{0x1234});
    EXPECT_EQ(state.memory.codeRecords[0x10].mark, kMarkData);
    // Left behind by DataWordMark, whose destructor restores instructionWord but not this mark.
    EXPECT_EQ(state.currentPosition.mark, kMarkStatementStart);
    EXPECT_EQ(state.code.programTop, 0u); // data, not an instruction
    // False while the word was emitted, then restored as the directive returned.
    EXPECT_TRUE(state.code.instructionWord);
}

TEST_F(DataDirectivesTest, DataDirectivesOutsideTheirSegmentsStopTheAssembly)
{
    // The alias segment must answer like .CODE. There is no row for .RAM, where
    // DataInSegmentMessage is silent.
    const struct {
        uint8_t segment;
        void (*directive)(AsmState&, SymbolRecord*);
        const char* text;
    } cases[] = {
        {kSegmentCode, DsDirective, "At .CODE area, only DW can be accessed !!!"},
        {kSegmentCodeAlias, DsDirective, "At .CODE area, only DW can be accessed !!!"},
        {kSegmentRom, DsDirective, "At .ROM area, only DW can be accessed !!!"},
        {kSegmentData, DwDirective, "At .DATA area, only DS can be accessed !!!"},
        {kSegmentConst, DcDirective, "At .CONST area, only DS can be accessed !!!"},
    };
    for (const auto& c : cases) {
        Operands("4\n");
        state.code.segmentKind = c.segment;
        Statement([&] { c.directive(state, nullptr); });
        EXPECT_EQ(Errors(), std::vector<std::string>{c.text});
        EXPECT_TRUE(state.diag.stopBuild);
        // DwDirective and DcDirective have no return after the message, so this also checks that
        // nothing was emitted once the fatal error was reported.
        EXPECT_EQ(state.code.programCounter, 0u);
    }
}

TEST_F(DataDirectivesTest, DsInDataReservesRamAndDefinesAVariable)
{
    Operands("3\n");
    state.code.segmentKind = kSegmentData;
    state.code.programCounter = 0x20;
    SymbolRecord* label = CreateSymbol(state, "BUF");
    Statement([&] { DsDirective(state, label); });
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(label->kind, kKindDataLabel);
    // Size 3 in the upper half, address 0x20 in the lower.
    EXPECT_EQ(label->value, 0x30020u);
    EXPECT_EQ(state.syntax.fixups.dataSymbolChain, state.syntax.symbols.OffsetOf(label));
    // The three words fill 0x20 to 0x22 and the counter stands just behind them.
    EXPECT_EQ(state.code.programCounter, 0x23u);

    // The last word would lie at 0x20 + 0x1E1 - 1 = 0x200; a count of 0x1E0 would end at 0x1FF and
    // fit.
    Operands("0x1E1\n"); // one word past RAM SIZE
    state.code.segmentKind = kSegmentData;
    state.code.programCounter = 0x20;
    Statement([&] { DsDirective(state, nullptr); });
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0064: error - customized code size exceeds limited RAM SIZE."});
    // A refused reservation must not move the counter, not even by the final step of one in
    // DsDirective.
    EXPECT_EQ(state.code.programCounter, 0x20u);
}

} // namespace
} // namespace assembler
