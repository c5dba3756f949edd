// The USB ICE as the debugger engine's target: session start detects it and
// downloads the build through the ICE operations, the run-action table's
// ICE cells (the steps, Go, Run to Cursor) run it, the breakpoint manager
// places its rows on it, and the target access and code patches read and
// write it. The program makes it before the engine and attaches it once
// the engine stands.
#pragma once

#include "breakpoints/breakpoint_manager.h"
#include "engine/debugger_engine.h"
#include "ice/ice_operations.h"
#include "ice_target/asm_ice_program.h"
#include "target_access/chip_register_symbols.h"
#include "target_access/code_patches.h"
#include "target_access/ice_breakpoint_target.h"

#include <memory>

namespace debugger {

class IceTargetLayers : public TargetLayers, public BreakpointTarget, private IceBreakHooks {
public:
    IceTargetLayers();
    ~IceTargetLayers() override;

    // Binds the ICE to the engine's run records and fills its cells of the
    // run-action table; the breakpoints given before go to it from then on.
    // Everything given outlives the layers; `luInfo` may be null.
    void Attach(DebuggerEngine& engine, assembler::AsmState& state, ProgramImage& image, const LuDebugInfo* luInfo);
    // The run window that shows the download and the runs; before Attach.
    void UseRunWindow(IceRunWindow& runWindow) { runWindow_ = &runWindow; }
    // The program's breakpoint table, placed on this target.
    void UseBreakpoints(BreakpointManager& breakpoints);
    // How a session start without the ICE binds the simulator support library.
    void UseSimSupportBinder(SimSupportBinder bind) { bindSimSupport_ = std::move(bind); }
    // Null before Attach.
    IceOperations* Operations();
    TargetAccess* Access();
    CodePatches* Patches();
    TargetProgram* Program();

    void ClearCodePatches() override;
    void RestorePatchedCode() override;
    void RevalidateBreakpoints() override;
    void BeginTargetWork() override;
    void EndTargetWork() override;
    void ApplyDebugChipTables() override;

    // BreakpointTarget: nothing is placed before Attach.
    int PlaceBreakpointAtLine(int sourceFile, int line) override;
    void ClearBreakpointAtLine(int sourceFile, int line) override;
    void SuspendBreakpoints(bool on) override;
    bool HasStatementAtLine(int sourceFile, int line) override;
    bool CountsBreakHits() override { return true; }

    bool IceDetect() override;
    bool IceInUseElsewhere() override;
    std::string IceLockFailure() override;
    std::string IceChipRefusal(const std::string& cpuType) override;
    bool IceDownloadProgram() override;
    bool IceDownloadFile(const std::string& path) override;
    void IceRequestFullConnect() override;
    void IceSetPcToCursor() override;
    void IceSessionStarts() override;

private:
    struct Attached;
    // IceBreakHooks: the breakpoint table's side of a free run.
    void PlacePending() override;
    bool CountsHits() override;
    bool StopsAt(int slot) override;

    // Without a window given, the ICE's reports go nowhere.
    IceRunWindow noRunWindow_;
    IceRunWindow* runWindow_ = &noRunWindow_;
    BreakpointManager* breakpoints_ = nullptr;
    SimSupportBinder bindSimSupport_;
    std::unique_ptr<Attached> attached_;
};

} // namespace debugger
