// The USB ICE as the debugger engine's target: session start detects it and
// downloads the build through the ICE operations, and the run-action table's
// ICE cells (Go, Run to Cursor) run it. The program makes it before the
// engine and attaches it once the engine stands.
#pragma once

#include "engine/debugger_engine.h"
#include "ice/ice_operations.h"
#include "ice_target/asm_ice_program.h"

#include <memory>

namespace debugger {

class IceTargetLayers : public TargetLayers {
public:
    IceTargetLayers();
    ~IceTargetLayers() override;

    // Binds the ICE to the engine's run records and fills its cells of the
    // run-action table. `engine`, `state` and `image` outlive the layers.
    void Attach(DebuggerEngine& engine, assembler::AsmState& state, ProgramImage& image);
    // Null before Attach.
    IceOperations* Operations();

    bool IceDetect() override;
    bool IceDownloadProgram() override;
    void IceRequestFullConnect() override;
    void IceSetPcToCursor() override;

private:
    struct Attached;
    // The run window of the ICE layers shows nothing yet.
    IceRunWindow runWindow_;
    std::unique_ptr<Attached> attached_;
};

} // namespace debugger
