// What the Lu source view and the frame's tool commands ask of the debugger
// engine and its views. Each does nothing (or answers the idle value) until
// the engine comes; the engine overrides what it does.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

class DebuggerToolHooks {
public:
    virtual ~DebuggerToolHooks() = default;

    // A debug session of the Lu debugger (Reset in a Lu source window).
    virtual void StartDebugSession() {}
    // The session thread that loads the ROM image into the emulator (Download).
    virtual void StartSessionThread() {}
    // `asmFile` is the Lu source's .Asm; `asmLine` its 1-based line.
    virtual void RunToCursor(const std::string& /*asmFile*/, std::uint32_t /*asmLine*/) {}
    virtual void SetPcToCursor(const std::string& /*asmFile*/, std::uint32_t /*asmLine*/) {}
    virtual void FillRamCommand() {}

    // The run window and its LCD simulator.
    virtual bool RunWindowVisible() { return false; }
    virtual void ToggleRunWindow() {}
    virtual bool LcdSimulatorOff() { return true; }
    virtual void ResetRunWindowLayout() {}
    virtual void RunLcdEditor() {}
    virtual void RunLcdBmpEditor() {}

    // The emulator's data breakpoint: (code, address >> 8, address & 0xFF).
    virtual void SetRegisterBreak(int /*code*/, int /*high*/, int /*low*/) {}
};

} // namespace shell
