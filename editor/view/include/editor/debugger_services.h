// What the source windows' (assembly and Lu) commands and keys ask of the
// debugger beyond the breakpoints and marks of EditDebugger: whether it is
// busy or in a session, the simulated key pad's queue, Run and PC to Cursor,
// the watch lists, and where the stopped program and the trace list stand.
// The defaults are those of an idle debugger without a session; the engine
// overrides what it does.
#pragma once

#include "editor/edit_debugger.h"

#include <cstdint>
#include <string_view>

namespace editor {

// Run mode of a trace: PC to Cursor is not offered in it.
inline constexpr int kTraceRunMode = 5;

// Bits of QueueSimKeyEvent's key flags.
inline constexpr uint32_t kKeyRepeated = 0x4000; // the key was down already
inline constexpr uint32_t kKeyReleased = 0x8000;

class DebuggerServices {
public:
    virtual ~DebuggerServices() = default;

    virtual bool Busy() { return false; }
    virtual bool SessionActive() { return false; }
    virtual int RunMode() { return 0; }

    // Offers a key going down or up to the simulated key pad; 1 when the
    // pad took it, and it then goes no further.
    virtual int QueueSimKeyEvent(int /*key*/, uint32_t /*keyFlags*/) { return 0; }
    // `line` is 1-based.
    virtual void RunToCursor(std::string_view /*path*/, int /*line*/) {}
    virtual void SetPcToCursor(std::string_view /*path*/, int /*line*/) {}

    // Adds the name to the watch view.
    virtual void AddWatchExpression(std::string_view /*name*/) {}
    // Entry index (0xFFFF: a new one) of watch list `list`, as list << 16 | index.
    virtual void SetWatchItem(uint32_t /*listAndIndex*/, std::string_view /*name*/, uint32_t /*address*/) {}

    // Packed source positions (file index in bits 20-31, line in bits
    // 0-19), 0 for none: where the program stopped, and the entry picked
    // in the trace list.
    virtual uint32_t CurrentSourcePosition() { return 0; }
    virtual uint32_t TracePosition() { return 0; }
};

// The lines to mark in the file of `fileIndex`: during a session, those of
// the current and the trace position that lie in that file and have a line.
MarkedLines GetMarkedLines(DebuggerServices& debugger, int fileIndex);

} // namespace editor
