/*
 * Runs the chip keyword tables for a debug session and turns the chip's register names into
 * register symbols. ApplySessionChipTables registers the family table, wraps the run record as a
 * chip session and starts the pass; the table's start function then leads to
 * BindChipRegisterSymbols. The session adapter reads and ends the session directly in the run
 * record.
 */
#include "target_access/chip_register_symbols.h"

#include "assembler/asm_state.h"
#include "assembler/chip_config.h"
#include "assembler/chip_names.h"
#include "assembler/keyword_record.h"

#include <iterator>

namespace debugger {
namespace {

constexpr std::string_view kRegisterNames[] = {"X0", "X1", "R0", "R1"};

void StartFamilyTable(assembler::AsmState& state, assembler::DebugChipSession& session)
{
    BindChipRegisterSymbols(state, session, "TQ4000");
}

assembler::KeywordRecord gFamilyTable[] = {
    assembler::KeywordRecord::Head(static_cast<int32_t>(assembler::kFamilyTableId), "TQ_SYM", -1, StartFamilyTable),
    assembler::KeywordRecord::End(),
};

class RunStateChipSession : public assembler::DebugChipSession {
public:
    // Holds references only, so the run record and the binder must outlive the session object.
    RunStateChipSession(DebugRunState& run, const SimSupportBinder& bind) : run_(run), bind_(bind) {}

    bool SimulatorMode() const override { return run_.usbIceConnected == 0; }
    bool Active() const override { return run_.sessionActive != 0; }
    void EndSession() override { run_.sessionActive = 0; }
    // An empty binder answers false, which in simulator mode ends the session when the register
    // names are present.
    bool BindSimSupportLibrary(std::string_view model) override { return bind_ && bind_(model); }

private:
    DebugRunState& run_;
    const SimSupportBinder& bind_;
};

} // namespace

void RegisterChipRegisterTable()
{
    // The static local makes the registration run once, however many sessions start.
    [[maybe_unused]] static const bool registered = assembler::RegisterKeywordTableHead(gFamilyTable);
}

void BindChipRegisterSymbols(assembler::AsmState& state, assembler::DebugChipSession& session, std::string_view model)
{
    assembler::SymbolTable& symbols = state.syntax.symbols;
    // Names converted below no longer have this kind, so a later session start without a new
    // assembly takes this branch.
    if (!symbols.FindOfKind(kRegisterNames[0], assembler::kKindInstructionName)) {
        // The names are entered afresh by every assembly; linked once after it.
        if (!state.matcher.ioNamesLinked)
            assembler::LinkIoSymbols(state);
        return;
    }
    // Comes before any name changes, so a failed bind leaves the symbols as the assembly made
    // them.
    if (session.SimulatorMode() && !session.BindSimSupportLibrary(model)) {
        session.EndSession();
        return;
    }
    for (uint32_t index = 0; index < std::size(kRegisterNames); ++index) {
        if (assembler::SymbolRecord* name = symbols.FindOfKind(kRegisterNames[index], assembler::kKindInstructionName)) {
            name->kind = assembler::kKindIceRegister;
            // The value is the position in kRegisterNames: "R0" becomes register 2.
            name->value = index;
        }
    }
    assembler::LinkIoSymbols(state);
}

void ApplySessionChipTables(assembler::AsmState& state, DebugRunState& run, const SimSupportBinder& bind)
{
    RegisterChipRegisterTable();
    RunStateChipSession session(run, bind);
    assembler::ApplyDebugChipTables(state, session);
}

} // namespace debugger
