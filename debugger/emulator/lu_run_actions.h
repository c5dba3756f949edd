// The run operations of a Lu debug session on the emulator plug-ins (step
// into, over, out, go and run to an address, rows 4 to 7 of the run-action
// table), the emulator breakpoints of source lines, its memory reads and
// the item values saved before each action for the views' change marks.
// Each action is bracketed by the simulation back end's run bracket. The
// actions run on the run worker; the item values are read on the GUI thread
// while the debugger is idle.
#pragma once

#include "breakpoints/breakpoint_hosts.h"
#include "engine/engine_context.h"
#include "simulator/sim_back_end.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

namespace debugger {

inline constexpr size_t kSavedItemValues = 256;

class LuRunActions {
public:
    using CodeWordReader = std::function<uint16_t(int32_t address)>;
    // The bracket's removed-line skip takes the actions' step.
    LuRunActions(EngineContext& context, SimBackEnd& bracket, CodeWordReader codeWord);

    // Fills the Lu emulator's cells of the run-action table.
    void Install(RunActionTable& table);

    void LuStepInto();
    void LuStepOver();
    void LuStepOut();
    void LuGo();
    // A Go that also stops at `address`; the program counter is read back,
    // wherever the run stopped.
    void LuRunToAddress(int32_t address);
    void LuSetPc(int32_t address);

    // An emulator breakpoint at the line's first statement; false when the
    // line has none or the emulator refused.
    bool LuSetBreakpointAtLine(int file, uint32_t line);
    bool LuClearBreakpointAtLine(int file, uint32_t line);
    // The first statement of (file, line), or -1.
    int32_t FindStatement(int file, uint32_t line);
    bool LuReadMemory(uint32_t address, uint32_t* buffer, uint32_t count);
    void LuSaveItemValues();
    bool LuItemValueChanged(uint32_t index);
    // A session stands on the emulator: the items, the RAM and the program
    // counter as they read now become the reference of the change marks, as
    // at the start of a run, so its first stop shows nothing changed.
    void TakeChangeReference();
    uint32_t SavedItemValue(uint32_t index) const { return index < kSavedItemValues ? saved_[index] : 0; }

    // One emulator step and the program counter read; false when refused.
    bool LuSingleStep();

private:
    // Every item as it reads now, so the views mark what the action changes.
    void SaveCurrentItemValues();
    bool LuRunToReturnTarget();
    void ReadPc();
    uint8_t MarkAt(int32_t address) { return context_.hosts.image.RecordAt(address).mark; }
    bool IsUserBreakpoint(int32_t address);

    EngineContext& context_;
    CodeWordReader codeWord_;
    SimBackEnd& bracket_;
    std::array<uint32_t, kSavedItemValues> saved_{};
    int32_t returnTarget_ = 0;
    // The addresses of the user's emulator breakpoints, which a run to an
    // address leaves set; placed on the GUI thread, read by the run worker.
    std::mutex userBreakpointsLock_;
    std::set<int32_t> userBreakpoints_;
};

// The emulator as the breakpoint manager's target in Lu emulator mode.
class LuEmulatorBreakpoints : public BreakpointTarget {
public:
    explicit LuEmulatorBreakpoints(LuRunActions& actions) : actions_(actions) {}
    int PlaceBreakpointAtLine(int sourceFile, int line) override
    {
        return actions_.LuSetBreakpointAtLine(sourceFile, static_cast<uint32_t>(line)) ? 1 : 0;
    }
    void ClearBreakpointAtLine(int sourceFile, int line) override
    {
        actions_.LuClearBreakpointAtLine(sourceFile, static_cast<uint32_t>(line));
    }
    bool HasStatementAtLine(int sourceFile, int line) override
    {
        return actions_.FindStatement(sourceFile, static_cast<uint32_t>(line)) >= 0;
    }

private:
    LuRunActions& actions_;
};

} // namespace debugger
