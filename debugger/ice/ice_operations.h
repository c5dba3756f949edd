// The ICE back end of the debugger: connect and reset the emulator, build
// its register table, download the build, free runs, runs to an address,
// the program counter to the cursor line, the hardware breakpoints, the
// target state read in one block, and the host-side copies the views read.
// Runs and downloads on the session and run threads; the copies' accessors
// on the GUI thread.
#pragma once

#include "ice/ice_break_slots.h"
#include "ice/ice_program.h"
#include "ice/ice_register_table.h"
#include "ice/ice_state.h"
#include "ice_link/ice_link.h"
#include "simulator/sim_exec_state.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

namespace debugger {

inline constexpr const char* kIceLostText = "USB ICE can not detect! Please connect ICE and exit debug, then Retry !!";

// What a free run asks of the breakpoint table (on the run's thread): the
// changes made while it goes are placed between its polls, and a stop at a
// user breakpoint stays a stop unless the table counts that breakpoint's
// hits and wants more.
class IceBreakHooks {
public:
    virtual ~IceBreakHooks() = default;
    virtual void PlacePending() {}
    // Whether any breakpoint has its hits counted: else every stop stays
    // without a look at where it is.
    virtual bool CountsHits() { return false; }
    // `slot` is the user slot + 1, as PlaceBreakpointAtLine answered it.
    virtual bool StopsAt(int /*slot*/) { return true; }
};

class IceOperations {
public:
    // Everything given outlives the object.
    IceOperations(DebugRunState& run, SimExecState& sim, IceLink& link, IceProgram& program, IceRunWindow& runWindow)
        : run_(run), sim_(sim), link_(link), program_(program), runWindow_(runWindow)
    {
    }

    // The session start's detection: a connect.
    bool Detect() { return Connect(); }
    // Full (register table, reset, identity) while the full-connect flag
    // stands, else light (reset, then "@@_INIT" after a Lu build or the
    // program counter to the cursor line); then the breakpoints again.
    bool Connect();
    // Runs until the target stops or the stop flag is set; refresh reads the
    // target state after, and the run's cycles a second.
    bool Run(bool refresh);
    // RAM, the register rows, the program counter and the cycle count.
    bool ReadTargetState();
    bool RunToAddress(uint32_t address);
    bool SetPcToLine();
    bool SetBreakpoint(uint32_t address, bool user);
    bool ClearBreakpoint(uint32_t address, bool user);
    bool ClearAllBreakpoints();
    bool HasBreakpointAt(uint32_t address) const { return slots_.HasBreakpointAt(address); }
    // The user slot whose breakpoint stands at the address.
    std::optional<int> UserSlotAt(uint32_t address) const { return slots_.UserSlotAt(address); }
    // Outlives the operations; before it is given, every stop stays.
    void UseBreakHooks(IceBreakHooks& hooks) { breakHooks_ = &hooks; }
    bool DownloadImage(const uint16_t* words, size_t count, bool runAfter);
    // The last build's image; a success clears usbDeviceChanged.
    bool DownloadProgram();
    // A ROM image file of 16-bit little-endian words.
    bool DownloadFile(const std::filesystem::path& path);
    void BuildRegisterTable() { table_.Build(); }
    // The next connect is a full one (the session ends).
    bool RequestFullConnect();

    // The run-action table's entries.
    void Go() { Run(true); }
    void RunToCursor();
    // The Lu form while luSourceActive is set, else the assembly form.
    void StepInto();
    void StepOver();
    void StepOut();

    // One machine instruction; refresh reads the target state after it.
    bool StepInstruction(bool refresh);
    // One source line: into calls, over calls, out to the caller.
    bool AsmStepInto();
    bool AsmStepOver();
    bool AsmStepOut();
    // One Lu script command.
    bool LuStepInto();
    bool LuStepOver();
    bool LuStepOut();
    // After a user halt outside a Lu command a step is refused, with a message.
    bool StepForbidden();
    // The instruction at `address` jumps back to the key-scan loop.
    bool IsScanKeyJump(uint32_t address);
    // The pause around each write of an instruction step (tests shorten it).
    void SetStepPause(std::chrono::milliseconds pause) { stepPause_ = pause; }

    // The copies the views read and write through the target access.
    uint8_t ReadRamShadow(uint32_t address) const;
    bool WriteRam(uint32_t address, uint32_t value);
    bool WriteIoRegister(uint32_t id, uint32_t value);
    uint32_t ReadInternalRegister(int n) const;
    void WriteInternalRegister(int n, uint32_t value);

    IceRegisterTable& RegisterTable() { return table_; }
    IceState& State() { return state_; }
    const IceBreakSlots& BreakSlots() const { return slots_; }

private:
    // Before each run operation: when the ICE cannot be reached, says so,
    // stops the run and leaves debug mode.
    bool ConnectionCheck();
    // The program counter read from the ICE becomes where the target stands.
    void TakePc(uint32_t pc);
    // The code address of the runToLine line; 0 when it has no statement.
    uint32_t RunToLineAddress();
    // Clears the registers of breakpoints that went while the ICE was left
    // alone, then arms every recorded breakpoint.
    bool ReArmBreakpoints();
    // Clears a breakpoint register, or records it for the next connect while
    // the ICE is not the session's target.
    bool ClearBreakRegister(int breakRegister);
    // The ICE is the target of a standing session: breakpoints go to it at once.
    bool SessionOnIce() const;
    // A free run that stops at `address` at the latest: a temporary
    // breakpoint there unless one is set already, cleared after the run.
    bool RunWithTemporaryBreak(uint32_t address);
    // A stop by the ICE itself: false when a counted breakpoint resumes it.
    bool StopStays();
    bool StartRunning();
    void Pause() const;
    // The code record of the PC copy becomes the current position.
    assembler::CodeRecord TakePosition();
    bool ReadPcCopy();
    // The cycle count of the ICE becomes the one the cycle text shows.
    bool ReadCycleCount();

    DebugRunState& run_;
    SimExecState& sim_;
    IceLink& link_;
    IceProgram& program_;
    IceRunWindow& runWindow_;
    IceState state_;
    IceRegisterTable table_;
    IceBreakSlots slots_;
    IceBreakHooks noBreakHooks_;
    IceBreakHooks* breakHooks_ = &noBreakHooks_;
    // Breakpoint registers still armed on the ICE for breakpoints that went
    // during a Lu emulator session.
    std::set<int> unclearedBreakRegisters_;
    // The temporary breakpoints of the run operation in progress.
    std::vector<uint32_t> temporaryBreaks_;
    std::chrono::milliseconds stepPause_{50};
};

} // namespace debugger
