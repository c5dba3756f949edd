// The Auto list, rebuilt at every stop from the registers that the
// instructions at the program counter name, and the scope the symbol
// look-up works in: the procedure that holds the program counter, or,
// without a session, the line under the editor's mouse.
#pragma once

#include "watch/watch_slot.h"

#include <cstdint>

namespace assembler {
struct AsmState;
struct ProcedureRecord;
struct SymbolRecord;
} // namespace assembler

namespace debugger {

// At most this many source lines from the program counter feed the Auto list.
inline constexpr int kAutoListLines = 3;

class AutoLists {
public:
    // Installs the look-up's scope hooks; the destructor takes them out.
    AutoLists(assembler::AsmState& state, WatchSlotList& autoList, WatchSlotList& localList);
    ~AutoLists();
    AutoLists(const AutoLists&) = delete;
    AutoLists& operator=(const AutoLists&) = delete;

    // After a stop (or a trace entry picked): the procedure and the program
    // counter become the scope; the Auto list is filled anew.
    void Build(const assembler::SymbolRecord* procedure, uint32_t pc);
    // A session start: the next stop empties the Local list again.
    void Reset();

    // The procedure whose code range holds the program counter of the last Build.
    bool ProcContainsPc(const assembler::SymbolRecord& record) const;
    // The procedure's first and last code lie in the current file around the current line.
    bool ProcContainsCurrentLine(const assembler::SymbolRecord& record) const;
    const assembler::SymbolRecord* ProcedureAt(uint32_t address) const;

private:
    const assembler::ProcedureRecord* ProcedureOfScope(const assembler::SymbolRecord& record) const;

    assembler::AsmState& state_;
    WatchSlotList& auto_;
    WatchSlotList& local_;
    const assembler::SymbolRecord* procedure_ = nullptr;
    bool procedureKnown_ = false;
    uint32_t pc_ = 0;
};

} // namespace debugger
