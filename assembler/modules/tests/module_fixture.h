// Assembler states that write and link module files in a temporary folder.
#pragma once

#include "assembler/asm_state.h"
#include "assembler/field_kinds.h"
#include "assembler/linker.h"
#include "assembler/module_files.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace assembler {

inline constexpr uint32_t kDataField = 26; // a 16-bit word patched by addition

// One assembler with its own memory: a module as an assembly leaves it, or a link.
struct Assembler {
    Assembler()
    {
        ResetAsmCore(state);
        RegisterFieldKinds(state.syntax.fieldKinds);
        state.code.codeSize = kCodeTableSize;
        state.code.romSize = kCodeWordCount;
        state.code.chipName = "DEMO16A";
        state.link.linkChipName = "DEMO16A";
    }

    void Word(uint32_t address, uint16_t word, uint32_t line, uint16_t file = 0, uint16_t page = 0x0102)
    {
        state.memory.codeWords[address] = word;
        if (address < kCodeTableSize) {
            // An instruction word: it counts toward the program top.
            state.memory.codeRecords[address] = CodeRecord{line, file, kMarkStatementStart, 1};
            state.memory.pageWords[address] = page;
            state.code.programTop = std::max(state.code.programTop, address + 1);
        } else {
            // A data word past the code table, which keeps no record.
            state.code.unrecordedWords.push_back({address, address + 1, CodeRecord{line, file, kMarkNone, 1}});
        }
        state.code.romTop = std::max(state.code.romTop, address + 1);
        state.code.programCounter = state.code.romTop;
    }

    SymbolRecord& Label(const std::string& name, uint32_t value, uint32_t line = 1, uint8_t kind = kKindCodeLabel)
    {
        SymbolRecord& symbol = *CreateSymbol(state, name);
        symbol.kind = kind;
        symbol.value = value;
        symbol.flags = kSymbolReferenced;
        symbol.definition = PackSourcePosition(0, line);
        return symbol;
    }

    // An external name used by a 16-bit data word at `address`.
    SymbolRecord& External(const std::string& name, uint32_t address, uint32_t line)
    {
        Word(address, 0, line);
        SymbolRecord& symbol = *CreateSymbol(state, name);
        symbol.flags = kSymbolDeclaredOnly;
        symbol.value = AppendReference(state, 0, [&](FixupRecord& record) {
            record.address = address;
            record.kindAndListing = kDataField;
            record.line = line;
            record.file = 0;
        });
        return symbol;
    }

    // A label of an optimized module at `address`, as its definition leaves
    // it: `usesBefore` and `usesAfter` are 16-bit data words that refer to it.
    SymbolRecord& RelocatableLabel(const std::string& name, uint32_t address, std::vector<uint32_t> usesBefore,
                                   std::vector<uint32_t> usesAfter)
    {
        SymbolRecord& symbol = *CreateSymbol(state, name);
        const auto use = [&](uint32_t at) {
            Word(at, 0, at + 1);
            symbol.value = AppendReference(state, ReferencesOf(symbol), [&](FixupRecord& record) {
                record.address = at;
                record.kindAndListing = kDataField;
                record.line = at + 1;
            });
        };
        for (uint32_t at : usesBefore)
            use(at);
        state.code.programCounter = address;
        DefineRelocatable(state, symbol, kKindRelocatableCode);
        for (uint32_t at : usesAfter)
            use(at);
        return symbol;
    }

    std::vector<testing::RecordingHost::Located> Errors() const
    {
        std::vector<testing::RecordingHost::Located> errors;
        for (const auto& message : host.located)
            if (message.kind == kError)
                errors.push_back(message);
        return errors;
    }

    std::vector<std::string> Texts() const { return host.LocatedTexts(); }

    std::unique_ptr<SimulatorMemory> memory = CreateSimulatorMemory();
    ErrorTable table;
    testing::RecordingHost host;
    AsmState state{*memory, table, host.Host()};
};

class ModuleFixture : public ::testing::Test {
protected:
    // A source "<name>.asm" in the project folder; its module's path.
    std::filesystem::path Source(Assembler& module, const std::string& name)
    {
        const std::filesystem::path source = folder / (name + ".asm");
        module.state.sourceFiles.Add(source.string());
        module.state.link.projectFolder = folder.Path();
        return source;
    }

    std::filesystem::path Write(Assembler& module, const std::filesystem::path& source)
    {
        const std::filesystem::path path = ModuleFilePath(source);
        EXPECT_TRUE(WriteObjectFile(module.state, path, CurrentModuleCounters(module.state)));
        return path;
    }

    platform::TemporaryFolder folder;
};

} // namespace assembler
