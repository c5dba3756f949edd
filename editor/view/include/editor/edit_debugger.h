// What the editor's views ask of the debugger: the breakpoint table, where a
// stopped program stands, the symbol tip, and the Lu debug information (a
// script's positions and breakpoints). The defaults stand for a program
// without a debugger: nothing is marked, a breakpoint toggle answers that
// there is no debugger, no tip is given, no script position is known.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

inline constexpr int kNoMarkedLine = -3;

// Lines (file line numbers, 1-based) of the program counter and of the
// position picked in the trace list, kNoMarkedLine when none.
struct MarkedLines {
    int programCounter = kNoMarkedLine;
    int trace = kNoMarkedLine;
};

// The answers of ToggleBreakpointAtLine.
enum BreakpointToggle : int {
    kBreakpointSet = 0,
    kBreakpointRemoved = 1,
    kNoBreakpointRowFree = 2,
    kNoCodeOnLine = 3,
    kNoDebugger = 4, // the program has no debugger engine
};

// What the debugger's commands say while the program has no engine.
inline constexpr std::string_view kNoDebuggerText = "The debugger is not available in this version.";

// Bits of the program counter line's marker word.
inline constexpr uint32_t kPcMarkerStatus = 0x10;
inline constexpr uint32_t kPcMarkerRunError = 0x10000;

class EditDebugger {
public:
    virtual ~EditDebugger() = default;

    // Sets or removes the breakpoint at `line` (1-based) of `path`. `slot` is
    // the line's breakpoint number (row + 1, 0 none) and takes the new one.
    virtual int ToggleBreakpointAtLine(std::string_view /*path*/, int /*line*/, int& /*slot*/, bool /*modified*/)
    {
        return kNoDebugger;
    }
    // The margin icon of breakpoint number `slot`.
    virtual int BreakpointGlyph(int /*slot*/);
    // During a debug session, the marked lines in the file of that index.
    virtual MarkedLines GetMarkedLines(int /*sourceIndex*/) { return {}; }
    virtual uint32_t PcLineMarker() { return 0; }
    // While set, a view may show the Lu statement the debugger stopped at.
    virtual bool StatementFlag() { return false; }
    // Tells the breakpoint table whether the next toggle is for a Lu script.
    virtual void SetLuBreakpointFlag(bool /*lu*/) {}
    // The tip for the word at the start of `text` on `line` (0-based) of
    // `path`; empty for none.
    virtual std::string DescribeSymbolAtCursor(std::string_view /*text*/, std::string_view /*path*/, int /*line*/)
    {
        return {};
    }

    // The Lu debug information. Lines and columns of the script from 1,
    // except where noted. The .ASM line a script position starts, 0 none.
    virtual uint32_t AsmLineOfSource(uint32_t /*line*/, uint32_t /*column*/) { return 0; }
    virtual int GetBreakpointSlot(uint32_t /*asmLine*/) { return 0; }
    // Records the Lu breakpoint (column and line from 0) or removes it.
    virtual void ToggleLuBreakpoint(uint32_t /*asmLine*/, uint32_t /*column*/, uint32_t /*line*/, int& /*slot*/) {}
    // The next Lu breakpoint (column and line from 0); false after the last,
    // and the walk starts again.
    virtual bool NextLuBreakpoint(uint32_t& /*column*/, uint32_t& /*line*/) { return false; }
    // The script the debug information was built from; empty when none.
    virtual std::string LuSourcePath() { return {}; }
};

} // namespace editor
