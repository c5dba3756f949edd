// The chip hook at a session start: the register names X0, X1, R0, R1
// become the extra register words (after the simulator support library is
// bound, without the ICE), and the IO names are linked for the debugger.
#include "target_access/chip_register_symbols.h"

#include "../../../assembler/instruction_set/tests/demo_chip.h"
#include "assembler/asm_state.h"
#include "assembler/chip_config.h"
#include "assembler/chip_names.h"
#include "assembler/error_table.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

// Installs a chip's names in a fresh assembler state, applies the session tables with a binder
// that records its calls, and reads the outcome back from the symbol table.
class ChipRegisterSymbolsTest : public ::testing::Test {
protected:
    ChipRegisterSymbolsTest() : state(*memory, errors, host.Host()) { assembler::ResetAsmCore(state); }

    // The demo chip as CHIP leaves it, its register names replaced by `names`.
    void Chip(const std::string& names)
    {
        std::string sym = assembler::testing::ReadBytes(std::filesystem::path(testsupport::kSourceDir) / "samples" / "DEMO16.SYM");
        const std::string demoNames = "R0 ; R1 ; R2 ; R3 ; R4 ; R5 ; R6 ; R7";
        // The sample must hold this exact list: if it did not, find would return npos and replace
        // would throw.
        sym.replace(sym.find(demoNames), demoNames.size(), names);
        ASSERT_TRUE(state.instructionSet.Install(assembler::testing::CompileForTest(sym)));
        assembler::EnterChipNames(state);
        state.chip.chipDefined = assembler::kFamilyTableId;
    }
    void StartSession(bool ice)
    {
        // Set before the call because a failed binding is expected to clear it.
        run.sessionActive = 1;
        run.usbIceConnected = ice ? 1 : 0;
        ApplySessionChipTables(state, run, bind);
    }
    // Kind and value of a name of the chip.
    std::pair<int, uint32_t> Symbol(std::string_view name)
    {
        const assembler::NamedRecords named = state.syntax.symbols.Named(name);
        // The kind -1 marks a name that is not in the table.
        if (named.empty())
            return {-1, 0};
        const assembler::SymbolRecord& record = *state.syntax.symbols.At(named.front());
        return {record.kind, record.value};
    }

    // The memory, the errors and the host are declared before `state`, whose constructor takes
    // them. Members are built in the order of declaration, so moving `state` up would hand it
    // objects not yet built.
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state;
    DebugRunState run;
    std::vector<std::string> bound;
    bool binds = true;
    // Notes the model it is asked for and answers `binds`, so a case can play a library that fails
    // to load.
    SimSupportBinder bind = [this](std::string_view model) {
        bound.emplace_back(model);
        return binds;
    };
};

TEST_F(ChipRegisterSymbolsTest, WithoutX0OnlyTheIONamesAreLinked)
{
    // R0 and R1 are present but X0 is not, so they stay instruction names and the binder is never
    // called.
    Chip("R0 ; R1 ; R2 ; R3 ; R4 ; R5 ; R6 ; R7");
    StartSession(false);
    EXPECT_EQ(Symbol("PB"), std::make_pair(int(assembler::kKindIoRegister), 1u));
    EXPECT_EQ(Symbol("R0").first, assembler::kKindInstructionName);
    EXPECT_TRUE(bound.empty()) << "nothing to simulate";
    EXPECT_EQ(run.sessionActive, 1);
}

TEST_F(ChipRegisterSymbolsTest, TheFourNamesBecomeRegisterWordsOnceTheSessionMayUseThem)
{
    struct Case {
        bool ice;
        bool binds;
        std::vector<std::string> bound;
        bool registers;
    };
    // With the ICE the binder is not asked, so its answer of false does no harm. Without it, the
    // binder gets the chip's model, and its answer decides whether the names are changed.
    const Case cases[] = {
        {true, false, {}, true},
        {false, true, {"TQ4000"}, true},
        {false, false, {"TQ4000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ice " << c.ice << ", binds " << c.binds);
        // Each case starts from an empty core, or the names changed by the case before would still
        // be in the table.
        assembler::ResetAsmCore(state);
        Chip("X0 ; X1 ; R0 ; R1 ; R2 ; R3 ; R4 ; R5");
        bound.clear();
        binds = c.binds;
        StartSession(c.ice);
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(run.sessionActive, c.registers ? 1 : 0) << "a failed binding ends the session start";
        uint32_t index = 0;
        for (const char* name : {"X0", "X1", "R0", "R1"}) {
            // The four names expect the values 0 to 3 in this order. After a failed binding the
            // name's own value is put in as the expected one, so just its kind is tested.
            const auto expected = c.registers ? std::make_pair(int(assembler::kKindIceRegister), index)
                                              : std::make_pair(int(assembler::kKindInstructionName), Symbol(name).second);
            EXPECT_EQ(Symbol(name), expected) << name;
            ++index;
        }
        EXPECT_EQ(Symbol("R2").first, assembler::kKindInstructionName);
        // A failed binding also leaves the I/O names unlinked.
        EXPECT_EQ(Symbol("PB").first, c.registers ? assembler::kKindIoRegister : assembler::kKindInstructionName);
    }
}

} // namespace
} // namespace debugger
