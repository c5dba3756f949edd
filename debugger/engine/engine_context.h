// What every part of session start and run control shares: the run
// records, the run-action table, the worker starter and the hosts.
#pragma once

#include "hosts/debug_clock.h"
#include "hosts/frame_link.h"
#include "hosts/lu_emulator_modules.h"
#include "hosts/program_image.h"
#include "hosts/run_window_hooks.h"
#include "hosts/shell_services.h"
#include "hosts/target_layers.h"
#include "run_control/run_action_table.h"
#include "session/debug_run_state.h"
#include "simulator/sim_exec_state.h"
#include "workers/worker_starter.h"

#include <functional>

namespace debugger {

class LuDebugInfo;

struct DebuggerHosts {
    ShellServices& shell;
    FrameLink& frame;
    DebugClock& clock;
    ProgramImage& image;
    TargetLayers& target;
    LuEmulatorModules& lu;
    RunWindowHooks& runWindow;
    LuDebugInfo& luInfo;
};

struct EngineContext {
    explicit EngineContext(DebuggerHosts given)
        : hosts(given), workers(run, given.frame, given.runWindow)
    {
    }

    // Hands GUI-thread work over from whichever thread runs.
    void OnGui(std::function<void()> work) { hosts.frame.RunOnGui(std::move(work)); }
    // The symbol look-up's copy of debugTablesReady and pc, refreshed on the GUI thread.
    void MirrorDebugView()
    {
        OnGui([this] { hosts.image.MirrorDebugView(run.debugTablesReady != 0, sim.pc); });
    }
    // Shows a stop and waits until the frame has shown it; the frame's
    // views read the target meanwhile.
    void SendStop()
    {
        run.stopShowing = 1;
        hosts.frame.Send(FrameNotice(kFrameRunStopped));
        run.stopShowing = 0;
    }
    // The record of the program counter becomes the current source position.
    void TakePcPosition() { hosts.image.SetCurrentPosition(hosts.image.RecordAt(sim.pc)); }

    DebugRunState run;
    SimExecState sim;
    RunActionTable actions;
    DebuggerHosts hosts;
    WorkerStarter workers;
};

} // namespace debugger
