// Animate Single and Animate StepOver: a thread that repeats step into (or
// over) with a pause between the steps until Break, owning busy meanwhile.
#pragma once

#include "engine/engine_context.h"

namespace debugger {

class RunControl;

class Animation {
public:
    static constexpr std::chrono::milliseconds kStepPause{400};
    static constexpr std::chrono::milliseconds kRunPoll{200};

    Animation(EngineContext& context, RunControl& runs) : context_(context), runs_(runs) {}

    // `stepInto` 1 for Animate Single, 0 for Animate StepOver. GUI thread.
    void StartAnimate(bool stepInto);

private:
    void AnimateThreadProc();
    // The slot of one animation step on the current back end.
    int32_t StepSlot();

    EngineContext& context_;
    RunControl& runs_;
};

} // namespace debugger
