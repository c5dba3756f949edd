// An assembler state whose symbols a test defines in code, as a build (and
// a module file's types) would leave them; and a target whose values the
// test sets.
#pragma once

#include "assembler/asm_state.h"
#include "assembler/error_table.h"
#include "assembler/memory_arena.h"
#include "assembler/symbol_lookup.h"
#include "assembler/testing/recording_host.h"
#include "assembler/type_table.h"
#include "../../../assembler/structures/tests/type_builders.h"
#include "hosts/target_values.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace debugger::testing {

using assembler::testing::Member;

// A target backed by maps. ReadTargetValue looks up the full address with its space tag,
// ReadRamCell the bare cell index. What a test has not set reads as 0 or as an empty name, and
// count() is asked first so that a read adds no entry.
class FakeTarget : public TargetValues {
public:
    uint32_t ReadTargetValue(uint32_t address, std::string* name, uint32_t& attribute) override
    {
        // Callers that do not want the name pass null.
        if (name)
            *name = names.count(address) ? names[address] : std::string();
        // ROM addresses get 16 and all others 4, with an unchanged mark; only ReadRamCell can
        // report a change.
        attribute = AttributeOf((address & kSpaceMask) == kRomSpace ? 16 : 4, kValueUnchanged);
        return values.count(address) ? values[address] : 0;
    }
    uint32_t ReadRamCell(uint32_t index, uint32_t& mark) override
    {
        // The key's presence decides, so an entry set to false still counts as changed.
        mark = changed.count(index) ? kValueChanged : kValueUnchanged;
        return ram.count(index) ? ram[index] : 0;
    }
    std::map<uint32_t, uint32_t> values;
    std::map<uint32_t, std::string> names;
    std::map<uint32_t, uint32_t> ram;
    std::map<uint32_t, bool> changed;
};

class SymbolFixture : public ::testing::Test {
protected:
    SymbolFixture() : state(*memory, errors, host.Host()) { assembler::ResetAsmCore(state); }

    // Returns the record itself so that a test can go on to set its scope or flags.
    assembler::SymbolRecord& Define(const char* name, uint8_t kind, uint32_t value, uint32_t definition = 1)
    {
        assembler::SymbolRecord& record = *assembler::CreateSymbol(state, name);
        record.kind = kind;
        record.value = value;
        record.definition = definition;
        return record;
    }
    // A typed variable: a typed-name symbol at `address` with its type.
    assembler::SymbolRecord& Typed(const char* name, uint16_t typeCode, uint16_t count, uint32_t address)
    {
        assembler::SymbolRecord& record = Define(name, assembler::kKindTypedName, address);
        // The type is kept outside the record, in the type table under the symbol's offset; a
        // count of 1 is a single variable.
        state.syntax.types.SetVariableType(state.syntax.symbols.OffsetOf(&record), {typeCode, count});
        return record;
    }
    uint16_t AddType(std::string name, uint32_t size, std::vector<assembler::MemberRecord> members)
    {
        return state.syntax.types.Add(assembler::testing::LinkedType(std::move(name), size, std::move(members)));
    }
    void StartSession() { state.syntax.debug.active = true; }

    // The state is built from the memory, the error table and the host, so these have to be
    // declared before it: members are initialised in order of declaration.
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state;
    FakeTarget target;
};

// Basic type codes the tests use.
inline constexpr uint16_t kBitType = 0, kByteType = 3, kWordType = 5, kDwordType = 7;

} // namespace debugger::testing
