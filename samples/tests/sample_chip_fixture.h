// A sample chip description loaded into an assembler state, and single
// instruction statements assembled against it as the generated code holds
// them.
#pragma once

#include "testsupport/test_folders.h"
#include "assembler/asm_state.h"
#include "assembler/chip_config.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"
#include "assembler/instruction_matcher.h"
#include "assembler/instruction_set.h"
#include "assembler/memory_arena.h"
#include "assembler/symbol_definitions.h"
#include "assembler/testing/recording_host.h"
#include "assembler/token_scanner.h"
#include "chip_description/sym_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assembler::testing {

class RecordingSink : public SymMessageSink {
public:
    void Report(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

inline std::string ReadSampleFile(const std::string& name)
{
    std::ifstream in(std::filesystem::path(testsupport::kSourceDir) / "samples" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ChipDescription CompileSampleChip(const std::string& symName, std::vector<std::string>& messages)
{
    const std::string sym = ReadSampleFile(symName);
    EXPECT_FALSE(sym.empty()) << "samples/" << symName << " not found";
    RecordingSink sink;
    ChipDescription tables = CompileSymText(sym, sink);
    messages = sink.messages;
    return tables;
}

class SampleChipFixture {
public:
    // The chip `symName` of samples/ as the device `chipName` uses it; the
    // header's equates (MRX, the state equates) are immediates.
    SampleChipFixture(const std::string& symName, const std::string& chipName)
        : state(*memory, table, host.Host())
    {
        ResetAsmCore(state);
        std::vector<std::string> messages;
        EXPECT_TRUE(LoadChipDescription(state.instructionSet, CompileSampleChip(symName, messages), host));
        state.code.codeSize = 0x4000;
        state.code.romSize = 0x10000;
        state.code.chipName = chipName;
        state.chip.chipDefined = kFamilyTableId;
        DefaultChipSetup().ApplyChipTables(state);
        for (const auto& [name, value] : {std::pair{"MRX", 15u}, {"IDLE1", 0u}, {"IDLE2", 1u}})
            DefineSymbol(state, *state.syntax.symbols.Create(name), kKindImmediate, value);
    }

    // The targets of the generated code follow it (paths, trigger tables).
    void DefineLabels(const std::vector<std::string>& labels, uint32_t value)
    {
        for (const std::string& label : labels) {
            SymbolRecord* symbol = state.syntax.symbols.FindOfKind(label, kKindUndefined);
            ASSERT_NE(symbol, nullptr) << label;
            DefineSymbol(state, *symbol, kKindCodeLabel, value);
        }
    }

    // One instruction statement at `pc` as the statement dispatcher hands
    // it over; answers the unwind code when the statement ended early.
    std::optional<int> Assemble(const std::string& line, uint32_t pc)
    {
        state.code.programCounter = pc;
        const auto file = static_cast<uint16_t>(state.sourceFiles.Add("gen.asm"));
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(line + "\n"), file);
        state.syntax.scanner.fieldKind = kFieldDirectiveAll;
        ScanToken(state);
        EXPECT_EQ(state.token.tokenClass, kKindInstructionName) << line;
        state.syntax.scanner.fieldKind = 19;
        return RunAtRecoveryPoint(state, [this] { MatchInstruction(state); });
    }

    std::vector<std::string> Messages() const { return host.LocatedTexts(); }

    std::unique_ptr<SimulatorMemory> memory = CreateSimulatorMemory();
    ErrorTable table;
    RecordingHost host;
    AsmState state;
};

} // namespace assembler::testing
