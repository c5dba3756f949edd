#include "assembler/instruction_matcher.h"

#include "../../instruction_set/tests/demo_chip.h"
#include "../../tests/asm_fixture.h"
#include "../operand_codes.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/disassembler.h"
#include "assembler/reference_list.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "assembler/token_scanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace assembler {
namespace {

using testing::CompileForTest;
using testing::CompileNoting;
using testing::DemoChip;

class InstructionMatcherTest : public AsmFixture {
protected:
    void UseChip(ChipDescription tables)
    {
        ASSERT_TRUE(LoadChipDescription(state.instructionSet, std::move(tables), host));
        state.code.codeSize = 0x1000;
        state.code.romSize = 0x10000;
        state.code.chipName = "DEMO16A";
        state.chip.chipDefined = kFamilyTableId;
        DefaultChipSetup().ApplyChipTables(state);
        // Operators inside words ("R2+", "#-1") need the new word rule.
        state.syntax.scanner.oldSyntax = false;
    }

    // One instruction statement at `pc`, as the statement dispatcher hands
    // it over: the name scanned, the field kind of the operands set. Answers
    // the unwind code when the statement ended early.
    std::optional<int> Assemble(const std::string& line, uint32_t pc = 0x100)
    {
        state.code.programCounter = pc;
        EnterSource("test.asm", line + "\r\n");
        state.syntax.scanner.fieldKind = kFieldDirectiveAll;
        ScanToken(state);
        EXPECT_EQ(state.token.tokenClass, kKindInstructionName) << line;
        state.syntax.scanner.fieldKind = 19;
        std::optional<int> ended = RunAtRecoveryPoint(state, [this] { MatchInstruction(state); });
        if (!ended) {
            EXPECT_TRUE(state.token.IsEndOfLine()) << line;
        }
        return ended;
    }

    std::vector<std::string> Messages() const { return host.LocatedTexts(); }
};

TEST_F(InstructionMatcherTest, EveryDemoFormAssemblesToItsWordsAndDisassemblesBack)
{
    UseChip(DemoChip());
    struct Case {
        const char* source;
        std::vector<uint16_t> words;
        const char* text; // DisassembleAt's text of the words
    };
    const Case cases[] = {
        {"NOP", {0x000}, "NOP"}, {"RET", {0x001}, "RET"}, {"RETI", {0x002}, "RETI"}, {"HALT", {0x003}, "HALT"},
        {"MOV R1, R2", {0x04A}, "MOV R1 , R2"}, {"ADD R7,R0", {0x0B8}, "ADD R7 , R0"},
        {"SUB R0 , R3", {0x0C3}, "SUB R0 , R3"}, {"AND R4, R4", {0x124}, "AND R4 , R4"},
        {"OR R5, R5", {0x16D}, "OR R5 , R5"}, {"XOR R6, R6", {0x1B6}, "XOR R6 , R6"},
        {"CMP R7, R7 ; compared", {0x1FF}, "CMP R7 , R7"},
        {"MOV R3, #0x5A", {0x35A, 0x023}, "MOV R3 , # 0x5A"}, {"ADD R0, #0", {0x300, 0x030}, "ADD R0 , # 0x0"},
        {"ADD R7, #-1", {0x3FF, 0x037}, "ADD R7 , # 0xFF"}, {"CMP R7, #255", {0x3FF, 0x047}, "CMP R7 , # 0xFF"},
        {"CMP R0, #2*5", {0x30A, 0x040}, "CMP R0 , # 0xA"},
        {"LD R1, (R2)", {0x280, 0x012}, "LD R1 , ( R2 )"}, {"LD R1, (R2+)", {0x280, 0x01A}, "LD R1 , ( R2 + )"},
        {"ST (R3), R4", {0x281, 0x043}, "ST ( R3 ) , R4"}, {"ST (R3+), R4", {0x281, 0x04B}, "ST ( R3 + ) , R4"},
        {"IN R2, TMR", {0x282, 0x024}, "IN R2 , TMR"}, {"OUT INTF, R5", {0x283, 0x057}, "OUT INTF , R5"},
        {"BSET PB, 7", {0x284, 0x017}, "BSET PB , 0x7"}, {"BCLR TCON, 0", {0x285, 0x050}, "BCLR TCON , 0x0"},
        {"SHL R1, 8", {0x286, 0x017}, "SHL R1 , 8"}, {"SHR R0, 1", {0x287, 0x000}, "SHR R0 , 1"},
        {"JMP 0x123", {0x200, 0x123}, "JMP 0x123"}, {"CALL 0xFFF", {0x243, 0x3FF}, "CALL 0xFFF"},
        // Branches at 0x100: the field is the target's distance.
        {"BRA 0x180", {0x380, 0x0C0}, "BRA 0x80"}, {"BZ 0x17F", {0x37F, 0x0D0}, "BZ 0x7F"},
        {"BNZ 0xFF", {0x3FF, 0x0D1}, "BNZ 0xFF"}, {"BC 0x100", {0x300, 0x0D2}, "BC 0x0"},
        {"BNC 0x101", {0x301, 0x0D3}, "BNC 0x1"},
    };
    for (const Case& c : cases) {
        memory->codeRecords[0x100] = CodeRecord{};
        ASSERT_EQ(Assemble(c.source), std::nullopt) << c.source;
        const auto size = static_cast<uint32_t>(c.words.size());
        EXPECT_EQ(std::vector<uint16_t>(memory->codeWords + 0x100, memory->codeWords + 0x100 + size), c.words)
            << c.source;
        EXPECT_EQ(memory->codeRecords[0x100].mark, kMarkStatementStart) << c.source;
        EXPECT_EQ(state.code.programCounter, 0x100 + size) << c.source;
        std::uint32_t address = 0x100;
        std::string text;
        EXPECT_EQ(DisassembleAt(state, state.instructionSet, address, text), static_cast<int>(size)) << c.source;
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(InstructionMatcherTest, TheOldWordRuleNeedsBlanksAroundOperators)
{
    UseChip(DemoChip());
    state.syntax.scanner.oldSyntax = true;
    ASSERT_EQ(Assemble("LD R1, (R2 +)"), std::nullopt);
    EXPECT_EQ(memory->codeWords[0x100], 0x280);
    EXPECT_EQ(memory->codeWords[0x101], 0x01A);
    EXPECT_EQ(Assemble("LD R1, (R2+)"), Syntax_Error); // "R2+" is one name
}

TEST_F(InstructionMatcherTest, StatementsThatNoAlternativeTakesEndWithSyntaxError)
{
    UseChip(DemoChip());
    const char* sources[] = {
        "ADD R1, R2,",   // an extra comma
        "ADD R1",        // an operand missing
        "MOV R1, R8",    // not a register
        "SHL R1, 9",     // beyond the range
        "SHL R1, 0",
        "LD R1, (R2",    // not closed
        "NOP R1",
    };
    for (const char* source : sources) {
        host.located.clear();
        EXPECT_EQ(Assemble(source), Syntax_Error) << source;
        EXPECT_EQ(Messages(), std::vector<std::string>{"error A0012: syntax error."}) << source;
        EXPECT_EQ(state.code.programCounter, 0x100u) << source; // nothing emitted
        EXPECT_TRUE(state.token.IsEndOfLine()) << source;
    }
}

TEST_F(InstructionMatcherTest, OperandErrorsAreThoseOfTheFieldKinds)
{
    UseChip(DemoChip());
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"MOV R1, #256", "error A0055: error - the value is over range."},
        {"JMP 0x10000", "error A0055: error - the value is over range."},
        {"BRA 0x181", "error A0067: error - jmp value exceeds limit."},
        {"BRA 0x80", "error A0067: error - jmp value exceeds limit."},
    };
    for (const auto& c : cases) {
        host.located.clear();
        EXPECT_NE(Assemble(c.source), std::nullopt) << c.source;
        ASSERT_EQ(Messages().size(), 1u) << c.source;
        EXPECT_EQ(Messages()[0], c.message) << c.source;
        EXPECT_EQ(state.code.programCounter, 0x100u) << c.source;
    }
}

TEST_F(InstructionMatcherTest, AForwardTargetIsPatchedWhenTheLabelIsDefined)
{
    UseChip(DemoChip());
    ASSERT_EQ(Assemble("JMP Later", 0x10), std::nullopt);
    EXPECT_EQ(memory->codeWords[0x10], 0x200);
    EXPECT_EQ(memory->codeWords[0x11], 0x000);
    SymbolRecord* later = state.syntax.symbols.FindOfKind("Later", kKindUndefined);
    ASSERT_NE(later, nullptr);
    DefineSymbol(state, *later, kKindCodeLabel, 0xB45);
    EXPECT_EQ(memory->codeWords[0x10], 0x202); // target bits 10-15
    EXPECT_EQ(memory->codeWords[0x11], 0x345); // target bits 0-9
}

// Several alternatives live side by side: a name in two enumerations has
// two codes, and a negative range starts with a minus sign.
constexpr const char* kOverlappingChip =
    "[NAME]\n"
    "REG : R0 ; R1\n"
    "PAIR : R0 ; R1 ; R2\n"
    "OFS : -4 ~ 3\n"
    "[SYNTAX]\n"
    "MOV REG , # CONST(8)   #: DW 0x1000 $1,8 $2,0\n"
    "MOV PAIR , PAIR        #: DW 0x2000 $1,4 $2,0\n"
    "MOV PAIR , PAIR , OFS  #: DW 0x3000 $1,8 $2,4 $3,0\n"
    "ADDQ OFS               #: DW 0x6000 $1,0\n"
    "LCALL ADR_ABS(16)      #: DD 0x80000 $1,0\n"
    "LDI INT_OFS(8)         #: DW 0x9000 $1,0\n"
    "* REG , REG            #: DW 0xE000 $1,4 $2,0\n"
    "LDB REG , RAM_BYTE     #: DW 0xB000 $1,8 $2,0\n"
    "LDW REG , RAM_WORD     #: DW 0xC000 $1,8 $2,0\n"
    "CALLR ADR_ABS(8) , CONST(4) #: DW 0 $1,0 $2,8:G_$4:4)\n"
    "LJ ADR1_ABS(16)        #: DW 0xF000 \\\n"
    "                       #: DW 0x0000 $1,0\n";

TEST_F(InstructionMatcherTest, AlternativesStayAliveUntilATokenDecides)
{
    UseChip(CompileForTest(kOverlappingChip));
    const struct {
        const char* source;
        uint16_t word;
    } cases[] = {
        {"MOV R1, #5", 0x1105},
        {"MOV R1, R2", 0x2012},
        {"MOV R2, R0, 3", 0x3207},
        {"MOV R2, R0, -4", 0x3200},
        {"ADDQ -4", 0x6000},
        {"ADDQ -1", 0x6003},
        {"ADDQ 3", 0x6007},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Assemble(c.source), std::nullopt) << c.source;
        EXPECT_EQ(memory->codeWords[0x100], c.word) << c.source;
    }
    EXPECT_GE(state.matcher.maxLiveStates, 2u);
    for (const char* refused : {"ADDQ -5", "ADDQ 4", "MOV R2, #5"}) {
        host.located.clear();
        EXPECT_EQ(Assemble(refused), Syntax_Error) << refused;
    }
}

TEST_F(InstructionMatcherTest, ATwoWordEncodingMarksItsSecondWordAsLater)
{
    UseChip(CompileForTest(kOverlappingChip));
    ASSERT_EQ(Assemble("LCALL 0x1234", 0x20), std::nullopt);
    EXPECT_EQ(memory->codeWords[0x20], 0x0204);
    EXPECT_EQ(memory->codeWords[0x21], 0x0234);
    EXPECT_EQ(memory->codeRecords[0x20].mark, kMarkStatementStart);
    EXPECT_EQ(memory->codeRecords[0x21].mark, kMarkLaterWord);
    EXPECT_EQ(state.code.programCounter, 0x22u);
}

TEST_F(InstructionMatcherTest, AStatementMayBeginWithAnOperatorCharacter)
{
    UseChip(CompileForTest(kOverlappingChip));
    const struct {
        const char* source;
        bool ends;
        uint16_t word;
    } cases[] = {
        {"* R1, R0", false, 0xE010},
        {"* R1", true, 0},
        {"/ R1, R0", true, 0}, // no pattern starts with it
    };
    for (const auto& c : cases) {
        memory->codeWords[0x100] = 0;
        host.located.clear();
        state.code.programCounter = 0x100;
        EnterSource("test.asm", std::string(c.source) + "\r\n");
        NextToken(state);
        ASSERT_EQ(state.token.tokenClass, kTokenOperator) << c.source;
        EXPECT_EQ(RunAtRecoveryPoint(state, [this] { MatchOperatorStatement(state); }).has_value(), c.ends)
            << c.source;
        EXPECT_EQ(memory->codeWords[0x100], c.word) << c.source;
        EXPECT_EQ(Messages(), c.ends ? std::vector<std::string>{"error A0012: syntax error."} : std::vector<std::string>{})
            << c.source;
    }
}

TEST_F(InstructionMatcherTest, AnOffsetOperandTakesADataLabelsAddressOrCount)
{
    UseChip(CompileForTest(kOverlappingChip));
    SymbolRecord* table = state.syntax.symbols.Create("Table");
    table->kind = kKindDataLabel;
    table->value = 3u << 16 | 0x40;
    const struct {
        const char* source;
        uint16_t word;
        bool failed;
    } cases[] = {
        {"LDI ^Table", 0x9040, false},
        {"LDI %Table", 0x9003, false},
        {"LDI -3", 0x90FD, false},
        {"LDI ^5", 0, true}, // reported, the statement goes on (a failed build stores no words)
    };
    for (const auto& c : cases) {
        memory->codeWords[0x100] = 0;
        host.located.clear();
        state.code.assemblyOk = true;
        ASSERT_EQ(Assemble(c.source), std::nullopt) << c.source;
        EXPECT_EQ(memory->codeWords[0x100], c.word) << c.source;
        EXPECT_EQ(state.code.assemblyOk, !c.failed) << c.source;
        EXPECT_EQ(state.code.programCounter, 0x101u) << c.source;
        EXPECT_EQ(Messages(), c.failed ? std::vector<std::string>{"Need the symbol which be defined at .DATA segment !!!"}
                                       : std::vector<std::string>{})
            << c.source;
    }
    host.located.clear();
    EXPECT_EQ(Assemble("LDI *3"), Syntax_Error);
}

TEST_F(InstructionMatcherTest, ADataVariableMatchesTheDataClassOfItsSize)
{
    UseChip(CompileForTest(kOverlappingChip));
    for (auto [name, value] : {std::pair{"Byte", 0x12u}, std::pair{"Pair", 2u << 16 | 0x20}, std::pair{"Trio", 3u << 16 | 0x30}}) {
        SymbolRecord* variable = state.syntax.symbols.Create(name);
        variable->kind = kKindDataLabel;
        variable->value = value;
    }
    const struct {
        const char* source;
        std::optional<int> ended;
        uint16_t word;
    } cases[] = {
        {"LDB R1, Byte", std::nullopt, 0xB112},
        {"LDW R0, Pair", std::nullopt, 0xC020},
        {"LDB R1, Pair", Syntax_Error, 0},
        {"LDW R1, Byte", Syntax_Error, 0},
        {"LDB R1, Trio", Syntax_Error, 0},
    };
    for (const auto& c : cases) {
        memory->codeWords[0x100] = 0;
        EXPECT_EQ(Assemble(c.source), c.ended) << c.source;
        EXPECT_EQ(memory->codeWords[0x100], c.word) << c.source;
    }
}

TEST_F(InstructionMatcherTest, AReturnAddressFieldTakesTheAddressFiveWordsOn)
{
    UseChip(CompileForTest(kOverlappingChip));
    ASSERT_EQ(Assemble("CALLR 0x23, 1", 0x2), std::nullopt);
    EXPECT_EQ(memory->codeWords[0x2], 0x0723); // 2 + 5 in place of the 1
}

TEST_F(InstructionMatcherTest, AnOperandOfTheSecondWordIsReferencedThere)
{
    UseChip(CompileForTest(kOverlappingChip));
    ASSERT_EQ(Assemble("LJ Later", 0x10), std::nullopt);
    EXPECT_EQ(memory->codeWords[0x10], 0xF000);
    EXPECT_EQ(memory->codeRecords[0x10].mark, kMarkStatementStart);
    EXPECT_EQ(memory->codeRecords[0x11].mark, kMarkLaterWord);
    EXPECT_EQ(state.code.programCounter, 0x12u);
    const SymbolRecord* later = state.syntax.symbols.FindOfKind("Later", kKindUndefined);
    ASSERT_NE(later, nullptr);
    std::vector<uint32_t> fixups;
    WalkReferences(state, ReferencesOf(*later), [&](FixupRecord& fixup) { fixups.push_back(fixup.address); }, false);
    // ADR1_ABS(16) reads with the program counter one word on, and the
    // second word holds the whole address.
    EXPECT_EQ(fixups, std::vector<uint32_t>{0x11});
    memory->codeWords[0x12] = 0x5555;
    DefineSymbol(state, *const_cast<SymbolRecord*>(later), kKindCodeLabel, 0x1234);
    EXPECT_EQ(std::vector<uint16_t>(memory->codeWords + 0x10, memory->codeWords + 0x13),
              (std::vector<uint16_t>{0xF000, 0x1234, 0x5555}));
}

// Fields of operands that may wait for their value: above bit 0 of a word,
// in the second word of a 20-bit encoding (bits 0-9), in its first (bits 10
// and up), across its two words, packed by a class, a byte that the high-byte
// kind checks, and 16-bit code addresses in one word and across two. The
// last four can't take a value that comes later: a field placed twice, a
// 20-bit code address away from bit 0 of its encoding, a kind without a
// patch, and an operand that no field takes.
constexpr const char* kLaterFieldsChip =
    "[NAME]\n"
    "REG : R0 ; R1\n"
    "IMM : # CONST(4) #: 0x0 $1,2\n"
    "FIRST : CONST(4) , CONST(4) #: 0x0 $1,0\n"
    "[SYNTAX]\n"
    "SETH # CONST(4) , REG  #: DW 0x1000 $1,8 $2,0\n"
    "LDK REG , # CONST(6)   #: DD 0x40000 $1,12 $2,0\n"
    "CAJ # CONST(4) ADR_ABS(16) #: DD 0x00000 $1,16 $2,0\n"
    "PUT IMM                #: DW 0x2000 $1,4\n"
    "SPLIT # CONST(6)       #: DD 0x40000 $1,8\n"
    "FAR ADR_ABS(12)        #: DD 0x80000 $1,0\n"
    "WIDE CONST(16)         #: DD 0x0 $1,2\n"
    "HIGH # CONST(29)       #: DD 0x0 $1,1\n"
    "LJW ADR_ABS(16)        #: DW 0x0 $1,0\n"
    "LJD ADR_ABS(16)        #: DD 0x0 $1,2\n"
    "TWICE CONST(8)         #: DW 0x100 $1,0 \\\n"
    "                       #: DW 0x200 $1,0\n"
    "FAR20 ADR_ABS(20)      #: DD 0x0 $1,2\n"
    "RAW CONST(26)          #: DD 0x0 $1,0\n"
    "DROP FIRST             #: DW 0x0 $1,0\n";

// A value that comes later lands in the bits where a value known at once
// goes; where no patch of the field's kind reaches, the statement says the
// name must be defined first, so no image carries a wrong word.
TEST_F(InstructionMatcherTest, AnOperandThatWaitsForItsValueIsPatchedWhereItsFieldStands)
{
    std::vector<std::string> notes;
    UseChip(CompileNoting(kLaterFieldsChip, notes));
    EXPECT_EQ(notes.size(), 1u) << "the parameter FIRST leaves out";
    const struct {
        const char* form; // "%" stands for the operand
        uint32_t value;
    } cases[] = {
        {"SETH #%, R1", 0xA},  {"LDK R1, #%", 0x2B},  {"CAJ #% 0x1234", 0x9}, {"CAJ #5 %", 0x2345},
        {"PUT #%", 0x6},       {"SPLIT #%", 0x2B},    {"FAR %", 0xABC},       {"WIDE %", 0xBEEF},
        {"HIGH #%", 0xA5},     {"LJW %", 0x1234},     {"LJD %", 0xF00D},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string form = c.form;
        const auto with = [&](const std::string& operand) {
            std::string source = form;
            return source.replace(source.find('%'), 1, operand);
        };
        ASSERT_EQ(Assemble(with(std::to_string(c.value)), 0x200), std::nullopt) << form;
        const std::string name = "Later" + std::to_string(++n);
        ASSERT_EQ(Assemble(with(name), 0x100), std::nullopt) << form;
        SymbolRecord* later = state.syntax.symbols.FindOfKind(name, kKindUndefined);
        ASSERT_NE(later, nullptr) << form;
        DefineConstant(state, *later, c.value);
        EXPECT_EQ(std::vector<uint16_t>(memory->codeWords + 0x100, memory->codeWords + 0x103),
                  std::vector<uint16_t>(memory->codeWords + 0x200, memory->codeWords + 0x203))
            << form;
        std::fill(memory->codeWords + 0x100, memory->codeWords + 0x103, 0);
        std::fill(memory->codeWords + 0x200, memory->codeWords + 0x203, 0);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    for (const char* refused : {"TWICE Once", "FAR20 Near", "RAW Cooked", "DROP 1, Kept"}) {
        host.located.clear();
        state.code.assemblyOk = true;
        Assemble(refused);
        const std::string name = std::string(refused).substr(std::string(refused).find_last_of(" #") + 1);
        EXPECT_EQ(Messages(), std::vector<std::string>{"\"" + name + "\" must be defined before this statement: its "
                                                       "operand takes no value that comes later, from a later "
                                                       "definition or from the link."})
            << refused;
        EXPECT_FALSE(state.code.assemblyOk) << refused;
    }
}

// A constant in a constant operand is taken as a RAM address (it becomes a
// data symbol) whether it stands before the statement or comes later, for
// CONST(1) to CONST(3) as for the wider ones, and wherever the field
// stands: in the statement's first word, in the second word of a 20-bit
// encoding (SECOND) or in a word behind the first encoding (BEHIND). One in
// an offset operand stays a constant, known or later, also beside a
// constant operand (OFFSET).
TEST_F(InstructionMatcherTest, AConstantInAConstantFieldBecomesADataSymbolKnownOrLater)
{
    UseChip(CompileForTest("[SYNTAX]\nONE CONST(1) #: DW 0x0 $1,3\nTHREE CONST(3) #: DW 0x0 $1,0\n"
                           "FOUR CONST(4) #: DW 0x0 $1,0\nSECOND CONST(4) #: DD 0x0 $1,2\n"
                           "BEHIND CONST(4) #: DW 0x5 \\\n    #: DW 0x0 $1,4\n"
                           "OFFSET CONST(4) , INT_OFS(4) #: DW 0x0 $1,0 $2,4\n"));
    const struct {
        std::string mnemonic;
        std::string before; // the operands in front of the name
        uint8_t kind;       // the name's kind once defined
    } forms[] = {{"ONE", "", kKindDataLabel},    {"THREE", "", kKindDataLabel},  {"FOUR", "", kKindDataLabel},
                 {"SECOND", "", kKindDataLabel}, {"BEHIND", "", kKindDataLabel}, {"OFFSET", "1, ", kKindConstant}};
    for (const auto& form : forms) {
        const std::string known = form.mnemonic + "_KNOWN", later = form.mnemonic + "_LATER";
        DefineConstant(state, *CreateSymbol(state, known), 1);
        ASSERT_EQ(Assemble(form.mnemonic + " " + form.before + known), std::nullopt);
        ASSERT_EQ(Assemble(form.mnemonic + " " + form.before + later), std::nullopt);
        SymbolRecord* waiting = state.syntax.symbols.FindOfKind(later, kKindUndefined);
        ASSERT_NE(waiting, nullptr) << form.mnemonic;
        DefineConstant(state, *waiting, 1);
        for (const std::string& name : {known, later})
            EXPECT_NE(state.syntax.symbols.FindOfKind(name, form.kind), nullptr) << name;
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// PACK takes eight operands of a class that packs four constants, each in a
// word of its own.
constexpr const char* kPackedChip =
    "[NAME]\n"
    "QUAD : CONST(4) , CONST(4) , CONST(4) , CONST(4)  #: 0x0 $1,0 $2,4 $3,8 $4,12\n"
    "[SYNTAX]\n"
    "PACK QUAD , QUAD , QUAD , QUAD , QUAD , QUAD , QUAD , QUAD  #: DW 0x0 $1,0 \\\n"
    "    #: DW 0x0 $2,0 \\\n    #: DW 0x0 $3,0 \\\n    #: DW 0x0 $4,0 \\\n"
    "    #: DW 0x0 $5,0 \\\n    #: DW 0x0 $6,0 \\\n    #: DW 0x0 $7,0 \\\n    #: DW 0x0 $8,0\n";

// PACK with 32 ones, the first `names` of them names that `prefix` begins.
std::string PackStatement(const std::string& prefix, int names)
{
    std::string statement = "PACK ";
    for (int i = 1; i <= 32; ++i)
        statement += (i > 1 ? ", " : "") + (i <= names ? prefix + std::to_string(i) : std::string("1"));
    return statement;
}

// The matcher keeps track of 24 operands that wait for their values; a
// statement with more is refused at the first it cannot keep, which must be
// defined before it.
TEST_F(InstructionMatcherTest, AStatementWithMoreLaterOperandsThanKeptIsRefused)
{
    UseChip(CompileForTest(kPackedChip));
    ASSERT_EQ(Assemble(PackStatement("", 0), 0x200), std::nullopt);
    ASSERT_EQ(Assemble(PackStatement("Kept", 24), 0x100), std::nullopt);
    for (int i = 1; i <= 24; ++i) {
        SymbolRecord* later = state.syntax.symbols.FindOfKind("Kept" + std::to_string(i), kKindUndefined);
        ASSERT_NE(later, nullptr) << i;
        DefineConstant(state, *later, 1);
    }
    EXPECT_EQ(std::vector<uint16_t>(memory->codeWords + 0x100, memory->codeWords + 0x108),
              std::vector<uint16_t>(memory->codeWords + 0x200, memory->codeWords + 0x208));
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    for (int names : {25, 32}) {
        host.located.clear();
        state.code.assemblyOk = true;
        const std::string prefix = "Over" + std::to_string(names) + "_";
        EXPECT_NE(Assemble(PackStatement(prefix, names), 0x300), std::nullopt) << names;
        EXPECT_EQ(Messages(), std::vector<std::string>{"\"" + prefix + "25\" must be defined before this statement: "
                                                       "its operand takes no value that comes later, from a "
                                                       "later definition or from the link."})
            << names;
        EXPECT_FALSE(state.code.assemblyOk) << names;
        EXPECT_EQ(state.code.programCounter, 0x300u) << names; // nothing emitted
    }
}

// Classes packed three deep: BIG reads 260 operands and places operand 1
// in its first word and operand 257 in its last; HUGE reads 720. SET and
// GROUP place only their first parameter (the others are read and left out).
constexpr const char* kManyOperandsChip =
    "[NAME]\n"
    "QUAD : CONST(4) , CONST(4) , CONST(4) , CONST(4)  #: 0x0 $1,0 $2,4 $3,8 $4,12\n"
    "SET : QUAD , QUAD , QUAD , QUAD , QUAD  #: 0x0 $1,0\n"
    "GROUP : SET , SET , SET , SET , SET , SET  #: 0x0 $1,0\n"
    "[SYNTAX]\n"
    "BIG GROUP , GROUP , QUAD , QUAD , QUAD , QUAD , QUAD  #: DW 0x0 $1,0 \\\n"
    "    #: DW 0x0 $2,0 \\\n    #: DW 0x0 $3,0 \\\n    #: DW 0x0 $4,0 \\\n"
    "    #: DW 0x0 $5,0 \\\n    #: DW 0x0 $6,0 \\\n    #: DW 0x0 $7,0\n"
    "HUGE GROUP , GROUP , GROUP , GROUP , GROUP , GROUP  #: DW 0x0 $1,0 \\\n"
    "    #: DW 0x0 $2,0 \\\n    #: DW 0x0 $3,0 \\\n    #: DW 0x0 $4,0 \\\n"
    "    #: DW 0x0 $5,0 \\\n    #: DW 0x0 $6,0\n";

// `mnemonic` and `count` operands, 3 each but the first.
std::string ManyOperands(const std::string& mnemonic, const std::string& first, int count)
{
    std::string statement = mnemonic + " " + first;
    for (int i = 2; i <= count; ++i)
        statement += ", 3";
    return statement;
}

// The operands of a statement are told apart however many it reads: a
// value that comes later lands in its own operand's field.
TEST_F(InstructionMatcherTest, AStatementOfHundredsOfOperandsPlacesALaterValueInItsOwnField)
{
    std::vector<std::string> notes;
    UseChip(CompileNoting(kManyOperandsChip, notes));
    EXPECT_EQ(notes.size(), 2u) << "the parameters SET and GROUP leave out";
    const struct {
        const char* mnemonic;
        int operands;
        uint32_t words;
    } cases[] = {{"BIG", 260, 7}, {"HUGE", 720, 6}};
    for (const auto& c : cases) {
        ASSERT_EQ(Assemble(ManyOperands(c.mnemonic, "5", c.operands), 0x200), std::nullopt) << c.mnemonic;
        const std::string name = std::string(c.mnemonic) + "_LATER";
        ASSERT_EQ(Assemble(ManyOperands(c.mnemonic, name, c.operands), 0x100), std::nullopt) << c.mnemonic;
        SymbolRecord* later = state.syntax.symbols.FindOfKind(name, kKindUndefined);
        ASSERT_NE(later, nullptr) << c.mnemonic;
        DefineConstant(state, *later, 5);
        EXPECT_EQ(std::vector<uint16_t>(memory->codeWords + 0x100, memory->codeWords + 0x100 + c.words),
                  std::vector<uint16_t>(memory->codeWords + 0x200, memory->codeWords + 0x200 + c.words))
            << c.mnemonic;
    }
    EXPECT_EQ(memory->codeWords[0x200], 0x3335);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// At the matcher's limits: FITS holds 24 parameters at once (three bits
// and P4, which holds 21) and DEEP follows 8 classes inside each other.
// One more of each (PASSES, DEEPER) can never match.
std::string LimitsChip()
{
    std::string sym = "[NAME]\nBIT : 0 ~ 1\nP0 : BIT #: 0x0 $1,0\nN1 : BIT #: 0x0 $1,0\n";
    for (int n = 1; n <= 4; ++n)
        sym += "P" + std::to_string(n) + " : BIT , BIT , BIT , BIT , BIT , P" + std::to_string(n - 1)
               + " #: 0x0 $1,0 $2,1 $3,2 $4,3 $5,4 $6,5\n";
    for (int n = 2; n <= 9; ++n)
        sym += "N" + std::to_string(n) + " : N" + std::to_string(n - 1) + " #: 0x0 $1,0\n";
    return sym + "[SYNTAX]\n"
                 "FITS BIT , BIT , BIT , P4 #: DD 0x0 $1,0 $2,1 $3,2 $4,3\n"
                 "PASSES BIT , BIT , BIT , BIT , P4 #: DD 0x0 $1,0 $2,1 $3,2 $4,3 $5,4\n"
                 "DEEP N8 #: DW 0x0 $1,0\n"
                 "DEEPER N9 #: DW 0x0 $1,0\n";
}

// What the chip compiler takes as the matcher's limits is what the matcher
// follows: a statement at them matches, one past them does not, and its
// A0012 comes with the compiler's note on the class or operand past a
// limit, at the statement's line.
TEST_F(InstructionMatcherTest, StatementsMatchUpToTheLimitsTheChipCompilerNames)
{
    testing::NoMessagesSink sink;
    UseChip(CompileSymText(LimitsChip(), sink, "LIMITS.SYM"));
    std::string ones = "1";
    for (int i = 2; i <= 24; ++i)
        ones += ", 1";
    ASSERT_EQ(Assemble("FITS " + ones), std::nullopt);
    EXPECT_EQ(std::vector<uint16_t>(memory->codeWords + 0x100, memory->codeWords + 0x102),
              (std::vector<uint16_t>{0x3FFF, 0x3FF}));
    ASSERT_EQ(Assemble("DEEP 1"), std::nullopt);
    EXPECT_EQ(memory->codeWords[0x100], 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const std::string noMatch = ": no statement can match it";
    const struct {
        std::string statement;
        std::string note;
    } refused[] = {
        {"PASSES 1, " + ones,
         "LIMITS.SYM(19): 'P4' holds 25 parameters at once with the operands before it, the assembler keeps 24"
             + noMatch},
        {"DEEPER 1", "LIMITS.SYM(16): 'N9' nests 9 classes, the assembler follows 8" + noMatch},
    };
    for (const auto& r : refused) {
        host.located.clear();
        EXPECT_EQ(Assemble(r.statement), Syntax_Error);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"error A0012: syntax error.", r.note})) << r.statement;
        ASSERT_EQ(host.located.size(), 2u);
        EXPECT_EQ(host.located[1].kind, kNote);
        EXPECT_EQ(host.located[1].line, host.located[0].line);
    }
}

TEST(PackFields, PlacesEachParameterAtItsAmountAndSkipsThirtyOne)
{
    // Parameters 1-3 at 8, 4 and "not placed"; parameter 7 at 12 in list B.
    const uint32_t listA = 8 | 4 << 5 | 31 << 10 | 31 << 15 | 31 << 20 | 31 << 25;
    const uint32_t listB = 12 | 31 << 5;
    const std::vector<uint32_t> params = {1, 2, 3, 0, 0, 0, 5};
    EXPECT_EQ(PackFields(7, params, listA, listB), 0x5120u);
    EXPECT_EQ(PackFields(2, params, listA, listB), 0x120u);
}

} // namespace
} // namespace assembler
