#include "ice_target/ice_target_layers.h"

namespace debugger {

struct IceTargetLayers::Attached {
    Attached(DebuggerEngine& engine, assembler::AsmState& state, ProgramImage& image, IceRunWindow& runWindow)
        : link(engine.Run(), runWindow),
          program(state, image, [session = &engine.Session()] { session->LeaveDebugMode(); }),
          operations(engine.Run(), engine.Sim(), link, program, runWindow)
    {
    }

    IceLink link;
    AsmIceProgram program;
    IceOperations operations;
};

IceTargetLayers::IceTargetLayers() = default;
IceTargetLayers::~IceTargetLayers() = default;

void IceTargetLayers::Attach(DebuggerEngine& engine, assembler::AsmState& state, ProgramImage& image)
{
    attached_ = std::make_unique<Attached>(engine, state, image, runWindow_);
    IceOperations& ice = attached_->operations;
    engine.Actions().Set(kGo, kIceColumn, [&ice] { ice.Go(); });
    engine.Actions().SetRunToCursor(kIceRunToCursor, [&ice] { ice.RunToCursor(); });
}

IceOperations* IceTargetLayers::Operations() { return attached_ ? &attached_->operations : nullptr; }

bool IceTargetLayers::IceDetect() { return attached_ && attached_->operations.Detect(); }

bool IceTargetLayers::IceDownloadProgram() { return attached_ && attached_->operations.DownloadProgram(); }

void IceTargetLayers::IceRequestFullConnect()
{
    if (attached_)
        attached_->operations.RequestFullConnect();
}

void IceTargetLayers::IceSetPcToCursor()
{
    if (attached_)
        attached_->operations.SetPcToLine();
}

} // namespace debugger
