// When the frame's debug commands are enabled (and the Lu bar toggles
// checked): one rule per command over the debugger's and the frame's facts.
#pragma once

namespace debugger {

enum class DebugCommand {
    Reset,
    StepInto,
    StepOver,
    StepOut,
    Go,
    GoOrBreak, // F5
    Break,
    StopDebugging,
    AnimateSingle,
    AnimateStepOver,
    ShowCurrentLine,
    FillRam,
    Breakpoints,
    RemoveAllBreakpoints,
    SearchLabel,
    RamBreak,
    ListingOutput,
    LuBar, // the Lu key display, variables and memory bars
};

struct DebugCommandFacts {
    bool busy = false;
    bool sessionActive = false;
    bool usbIceConnected = false;
    bool luEmulatorMode = false;
    bool luSourceActive = false;
    bool assemblyView = false;       // the active view is an assembly source view
    bool lastBuildSucceeded = false;
    bool projectOpen = false;
    bool barVisible = false;         // LuBar: the bar is shown
};

struct DebugCommandState {
    bool enabled = false;
    bool checked = false;
    bool operator==(const DebugCommandState&) const = default;
};

DebugCommandState RuleOf(DebugCommand command, const DebugCommandFacts& facts);

} // namespace debugger
