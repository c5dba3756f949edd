// The icons of the editor's margin, by resource id. Their drawings are the
// window layer's; which ones a line shows is the view's.
#pragma once

namespace editor {

enum MarginIcon : int {
    kIconBookmark = 360,
    kIconRunError = 361,          // the program counter's line after a run error
    kIconBreakpoint = 362,        // also the breakpoints of a Lu script
    kIconMessage = 363,           // the current build or find message
    kIconBreakpointDisabled = 364,
    kIconBreakpointHardware = 365,
    kIconProgramCounter = 370,    // also the Lu statement the debugger stopped at
    kIconTrace = 371,             // the position picked in the trace list
    kIconRunStatus = 372,         // the program counter's line, status bit 0x10
};

} // namespace editor
