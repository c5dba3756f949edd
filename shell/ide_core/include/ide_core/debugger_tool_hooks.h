// What the frame's tool commands and the Lu source view's Reset ask of the
// debugger engine and its views. The source windows' own requests (Run and
// PC to Cursor, the key pad, the watch lists) are editor::DebuggerServices.
// Each does nothing (or answers the idle value) until the engine comes; the
// engine overrides what it does.
#pragma once

namespace shell {

class DebuggerToolHooks {
public:
    virtual ~DebuggerToolHooks() = default;

    // A debug session of the Lu debugger (Reset in a Lu source window).
    virtual void StartDebugSession() {}
    // The session thread that loads the ROM image into the emulator (Download).
    virtual void StartSessionThread() {}
    virtual void FillRamCommand() {}

    // The run window and its LCD simulator.
    virtual bool RunWindowVisible() { return false; }
    virtual void ToggleRunWindow() {}
    virtual bool LcdSimulatorOff() { return true; }
    virtual void ResetRunWindowLayout() {}

    // The emulator's data breakpoint: (code, address >> 8, address & 0xFF).
    virtual void SetRegisterBreak(int /*code*/, int /*high*/, int /*low*/) {}
};

} // namespace shell
