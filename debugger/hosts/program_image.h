// The built program as the debugger reads it: code records, the current
// source position, the source file list and the labels. The program's
// implementation reads the assembler's state; nothing builds meanwhile
// (a build waits while the debugger is busy).
#pragma once

#include "assembler/code_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace debugger {

class ProgramImage {
public:
    virtual ~ProgramImage() = default;

    // The record of a code address; an empty record beyond the table.
    virtual assembler::CodeRecord RecordAt(int32_t address) = 0;
    // Between builds: where the target stands, or the target of a run to cursor.
    virtual assembler::CodeRecord CurrentPosition() = 0;
    virtual void SetCurrentPosition(const assembler::CodeRecord& position) = 0;
    // The path's index in the build's source file list, or -1.
    virtual int FindSourceFileIndex(std::string_view path) = 0;
    // The first code address of (file, 1-based line), or -1.
    virtual int32_t FindLine(int file, uint32_t line) = 0;
    // The code address of a label (symbol kind 64), or -1.
    virtual int32_t FindLabelAddress(std::string_view name) = 0;
    // The chip type name of the last build.
    virtual std::string ChipName() = 0;
    // The symbol look-up's copy of the session facts; GUI thread.
    virtual void MirrorDebugView(bool tablesReady, int32_t pc) = 0;
};

} // namespace debugger
