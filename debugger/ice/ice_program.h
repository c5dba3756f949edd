// What the ICE operations ask of the rest of the debugger: the built
// program (its ROM image, code records, labels and statement lines, the Lu
// debug information), leaving debug mode, and the target access that a run
// or step makes stale.
#pragma once

#include "assembler/code_record.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace debugger {

class LuDebugInfo;

class IceProgram {
public:
    virtual ~IceProgram() = default;
    // The code words the last build emitted, from address 0.
    virtual std::vector<uint16_t> CodeImage() = 0;
    // The code address of a label of the last build, or -1.
    virtual int32_t LabelAddress(std::string_view name) = 0;
    // The first statement start of the 1-based `line` in the file of the
    // current source position, or -1.
    virtual int32_t StatementOfLine(uint32_t line) = 0;
    // The record and code word of a code address; empty and 0 beyond the table.
    virtual assembler::CodeRecord RecordAt(uint32_t address) = 0;
    virtual uint16_t CodeWord(uint32_t address) = 0;
    // The first code address of (build file index, 1-based line), or -1.
    virtual int32_t FindLine(int /*file*/, uint32_t /*line*/) { return -1; }
    // Where the target stands, for the views.
    virtual void SetCurrentPosition(const assembler::CodeRecord& /*position*/) {}
    // The last Lu build's debug information; null when none.
    virtual const LuDebugInfo* LuInfo() { return nullptr; }
    // Restores patched code, ends the session's flags and leaves the debug layout; any thread.
    virtual void LeaveDebugMode() = 0;
    // A run or instruction step begins: the target access reads the
    // crosswise I/O pair from the ICE again and takes its change snapshot.
    virtual void TargetRunStarts() {}
};

} // namespace debugger
