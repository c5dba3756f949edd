// What brackets every Lu emulator action: the run state while it runs, and
// afterwards the check of where the emulator stopped (a program counter
// outside the program goes back to where the action began and stops; on a
// removed line it steps on). The simulator back end's own bracket takes its
// place once it exists.
#pragma once

#include "engine/engine_context.h"

#include <functional>

namespace debugger {

class LuRunBracket {
public:
    // `singleStep` steps the emulator once; false when it refused.
    LuRunBracket(EngineContext& context, std::function<bool()> singleStep)
        : context_(context), singleStep_(std::move(singleStep))
    {
    }
    virtual ~LuRunBracket() = default;
    virtual void Begin();
    virtual void End();

private:
    EngineContext& context_;
    std::function<bool()> singleStep_;
};

} // namespace debugger
