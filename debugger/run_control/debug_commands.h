// The frame's Debug commands: Reset, the steps, Go, F5's Go or Break, Break,
// Stop Debugging and the two animations. GUI thread.
#pragma once

#include "engine/engine_context.h"

#include <optional>
#include <string>

namespace debugger {

class Animation;
class DebugSession;
class LuGoPreparation;
class RunControl;

class DebugCommands {
public:
    DebugCommands(EngineContext& context, DebugSession& session, RunControl& runs, Animation& animation,
                  LuGoPreparation& lu)
        : context_(context), session_(session), runs_(runs), animation_(animation), lu_(lu)
    {
    }

    void OnDebugReset();
    void OnDebugStepInto() { Step(kStepInto, kLuStepInto, true); }
    void OnDebugStepOver() { Step(kStepOver, kLuStepOver, true); }
    void OnDebugStepOut() { Step(kStepOut, kLuStepOut, false); }
    void OnDebugGo();
    void OnDebugGoOrBreak();
    void OnDebugBreak();
    void OnStopDebugging();
    void OnAnimateStepInto();
    void OnAnimateStepOver();

    // 1 when the active view's document is a .LU file, 0 for another, -1 without an active view.
    int IsActiveViewLuSource();

private:
    // As IsActiveViewLuSource, but 0 for a script that is not the build target's.
    int IsActiveViewTargetScript();
    void Step(int code, int luCode, bool followActiveView);

    EngineContext& context_;
    DebugSession& session_;
    RunControl& runs_;
    Animation& animation_;
    LuGoPreparation& lu_;
};

} // namespace debugger
