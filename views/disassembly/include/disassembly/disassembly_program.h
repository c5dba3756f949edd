// What the disassembly listing reads of the last build: its source files,
// code records and words, the disassembler's texts, the program counter and
// the breakpoint glyphs. The shell answers over the assembler's state.
#pragma once

#include "assembler/code_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace views {

class DisassemblyProgram {
public:
    virtual ~DisassemblyProgram() = default;

    // The last build succeeded: only then is the listing painted.
    virtual bool BuildSucceeded() const = 0;
    virtual int SourceFileCount() const = 0;
    virtual std::string SourcePath(int file) const = 0;
    // The whole file; none when it does not open.
    virtual std::optional<std::string> ReadSource(int file) const = 0;
    // The end of the listed code addresses.
    virtual std::uint32_t CodeSize() const = 0;
    // Addresses past the code table give an empty record.
    virtual assembler::CodeRecord RecordAt(std::uint32_t address) const = 0;
    virtual std::uint16_t CodeWord(std::uint32_t address) const = 0;
    // The disassembler's text of the word at the address ("UnKnow" when
    // nothing matches).
    virtual std::string Disassemble(std::uint32_t address) const = 0;
    virtual std::uint32_t ProgramCounter() const = 0;
    // The margin glyph of a breakpoint on that 1-based line; 0 when none.
    virtual int BreakpointGlyphAt(int file, int line) const = 0;
};

} // namespace views
