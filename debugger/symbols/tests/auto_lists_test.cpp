// The Auto list from the instructions at the program counter, and the
// scopes the symbol look-up asks about.
#include "symbols/auto_lists.h"

#include "../../../assembler/instruction_set/tests/demo_chip.h"
#include "assembler/chip_names.h"
#include "assembler/procedures.h"
#include "assembler/symbol_lookup.h"
#include "symbol_fixture.h"

namespace debugger {
namespace {

// IN R2 , TMR, and an IN that fails after reading R0 (its IO slot is empty).
constexpr uint16_t kIn = 0x282;
// The register number sits above the low four bits and the IO slot in them: 0x024 is register 2
// with slot 4, and 0x003 is register 0 with slot 3.
constexpr uint16_t kR2Tmr = 0x024;
constexpr uint16_t kFailsAfterR0 = 0x003;

class AutoListsTest : public testing::SymbolFixture {
protected:
    // The chip is a parameter so that a derived fixture can bring its own instruction set. It has
    // to be installed before its names are entered, as EnterChipNames gets nothing but the state
    // to find them in.
    explicit AutoListsTest(assembler::ChipDescription chip = assembler::testing::DemoChip())
    {
        state.instructionSet.Install(std::move(chip));
        assembler::EnterChipNames(state);
        assembler::LinkIoSymbols(state);
        // R0 and R2 are turned into ICE registers, numbered by their digit, so R2 gets value 2. A
        // chip that lacks these names is skipped by the null check.
        for (const char* name : {"R0", "R2"}) {
            if (assembler::SymbolRecord* record = assembler::LookupSymbol(state, name)) {
                record->kind = assembler::kKindIceRegister;
                record->value = static_cast<uint32_t>(name[1] - '0');
            }
        }
    }

    // Stores the words at consecutive addresses under one source line. Only the first word gets
    // `mark`; the others are marked as later words.
    void Line(uint32_t address, uint32_t line, std::initializer_list<uint16_t> words, uint8_t mark = 3)
    {
        for (uint16_t word : words) {
            state.memory.codeWords[address] = word;
            state.memory.codeRecords[address] = {line, 0, mark, 0};
            mark = assembler::kMarkLaterWord;
            ++address;
        }
    }

    std::vector<std::string> AutoNames() const
    {
        std::vector<std::string> names;
        for (const WatchSlot& row : autoList)
            names.push_back(row.item.text);
        return names;
    }

    // AutoLists keeps references to both lists, so they belong to the fixture, which outlives the
    // object each test creates.
    WatchSlotList autoList, localList;
};

TEST_F(AutoListsTest, TheRegistersOfThreeLinesFromThePcEachOnce)
{
    Line(0x10, 5, {kIn, kR2Tmr});
    Line(0x12, 6, {kIn, kFailsAfterR0, kIn, kR2Tmr});
    Line(0x16, 7, {kIn, kR2Tmr});
    Line(0x18, 8, {kIn, 7 << 4 | 4}); // IN R7 , TMR: a fourth line is not read
    AutoLists lists(state, autoList, localList);
    lists.Build(nullptr, 0x10);
    EXPECT_EQ(AutoNames(), (std::vector<std::string>{"R2", "TMR"}));
    EXPECT_EQ(autoList.front().Kind(), kSlotAddress);
    // R2 has the address form because the fixture made it an ICE register; TMR kept its IO kind.
    EXPECT_EQ(autoList.front().item.address, kRegisterSpace | 2);
    EXPECT_EQ(autoList.back().Kind(), kSlotIoRegister);
    // Build also publishes the program counter in the shared debug state.
    EXPECT_EQ(state.syntax.debug.pc, 0x10u);
}

// A chip whose two-word instruction names a register in its second word.
class TwoWordAutoListsTest : public AutoListsTest {
protected:
    // OUTL PC 1 is 0x80000 | 2 << 4 | 1, or 0x80021. Split into ten-bit words that is 0x200 and
    // 0x021, so the register's number is found only in the second word.
    TwoWordAutoListsTest()
        : AutoListsTest(assembler::testing::CompileForTest("[IO_LIST]\n"
                                                           "PA, PB, PC, PD\n"
                                                           "[SYNTAX]\n"
                                                           "IN IO_LIST #: DW 0x020 $1,0\n"
                                                           "OUTL IO_LIST CONST(4) #: DD 0x80000 $1,4 $2,0\n"))
    {
    }
};

TEST_F(TwoWordAutoListsTest, TheRegisterInTheSecondWordIsListedAndThatWordIsNotReadAlone)
{
    Line(0x10, 5, {0x0200, 0x0021}); // OUTL PC 1; the second word alone would read IN PB
    AutoLists lists(state, autoList, localList);
    lists.Build(nullptr, 0x10);
    EXPECT_EQ(AutoNames(), (std::vector<std::string>{"PC"}));
    EXPECT_EQ(autoList.front().Kind(), kSlotIoRegister);
}

TEST_F(AutoListsTest, AFailedDecodeLeavesNothingBehind)
{
    // R0 is decoded before the empty IO slot makes the instruction fail, so operands may be listed
    // only after the whole decode has succeeded.
    Line(0x20, 5, {kIn, kFailsAfterR0});
    AutoLists lists(state, autoList, localList);
    lists.Build(nullptr, 0x20);
    EXPECT_TRUE(autoList.empty());
}

TEST_F(AutoListsTest, ALineWithoutCodeEndsTheScan)
{
    // Both places hold a valid IN R2 , TMR. The first has line number 0 and the second is marked
    // as data, and either is enough to end the scan at once.
    Line(0x30, 0, {kIn, kR2Tmr});
    Line(0x40, 5, {kIn, kR2Tmr}, assembler::kMarkData);
    AutoLists lists(state, autoList, localList);
    lists.Build(nullptr, 0x30);
    EXPECT_TRUE(autoList.empty());
    lists.Build(nullptr, 0x40);
    EXPECT_TRUE(autoList.empty());
}

TEST_F(AutoListsTest, TheLocalListEmptiesWhenTheProcedureChanges)
{
    assembler::SymbolRecord& one = Define("ONE", '/', 0);
    assembler::SymbolRecord& two = Define("TWO", '/', 0);
    AutoLists lists(state, autoList, localList);
    // The first Build makes ONE the known procedure. The next moves only the program counter and
    // must keep the row; a different procedure record empties the list.
    lists.Build(&one, 0);
    localList.push_back(MakeWatchSlot("x"));
    lists.Build(&one, 1);
    EXPECT_EQ(localList.size(), 1u);
    lists.Build(&two, 2);
    EXPECT_TRUE(localList.empty());
    localList.push_back(MakeWatchSlot("x"));
    // The list is expected to be empty right after Reset, with no Build in between.
    lists.Reset();
    EXPECT_TRUE(localList.empty());
}

TEST_F(AutoListsTest, ScopesOfAProcedure)
{
    assembler::SymbolRecord& proc = Define("RUN", '/', 0x100);
    // AddProcedure returns a 1-based number, hence the index less one below. The same number in a
    // local's scope ties it to this procedure.
    const uint32_t index = assembler::AddProcedure(state, proc, {});
    assembler::ProcedureRecord& record = state.procedures.procedures[index - 1];
    record.start = 0x100;
    // The end address is part of the procedure: 0x110 counts as inside and 0x111 does not.
    record.end = 0x110;
    // Only the first and last address get code records; their lines, 10 and 20, bound the test by
    // source line.
    Line(0x100, 10, {0});
    Line(0x110, 20, {0});
    assembler::SymbolRecord& local = Define("i", 'X', 0);
    local.scope = static_cast<uint16_t>(index);

    AutoLists lists(state, autoList, localList);
    // The constructor installed this hook, so it answers before any Build.
    EXPECT_EQ(state.syntax.hooks.procedureAt(0x105), &proc);
    EXPECT_EQ(state.syntax.hooks.procedureAt(0x111), nullptr);
    lists.Build(&proc, 0x110);
    EXPECT_TRUE(lists.ProcContainsPc(local));
    lists.Build(&proc, 0x111);
    EXPECT_FALSE(lists.ProcContainsPc(local));

    state.currentPosition.file = 0;
    for (auto [line, inside] : {std::pair{9u, false}, {10u, true}, {20u, true}, {21u, false}}) {
        state.currentPosition.line = line;
        EXPECT_EQ(lists.ProcContainsCurrentLine(local), inside) << line;
    }
    state.currentPosition.file = 1;
    state.currentPosition.line = 15;
    EXPECT_FALSE(lists.ProcContainsCurrentLine(local));
}

} // namespace
} // namespace debugger
