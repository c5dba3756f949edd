// The frame's Debug commands (Reset, the steps, Go, F5's Go or Break, Break,
// Stop Debugging, the animations, Show Next Statement): each reaches its
// handler in the debugger engine, and each action's state follows the
// engine's rule over the debugger's and the frame's facts.
#pragma once

#include "run_control/command_rules.h"

namespace debugger {
class DebuggerEngine;
class ProgramImage;
}

namespace shell {

class CMainFrame;
class CommandMap;
class RunParts;

class FrameDebugCommands {
public:
    FrameDebugCommands(debugger::DebuggerEngine& engine, debugger::ProgramImage& image, RunParts& run,
                       CMainFrame& frame)
        : engine_(engine), image_(image), run_(run), frame_(frame)
    {
    }

    void AddTo(CommandMap& commands);

    debugger::DebugCommandFacts Facts() const;

private:
    void ShowCurrentLine();

    debugger::DebuggerEngine& engine_;
    debugger::ProgramImage& image_;
    RunParts& run_;
    CMainFrame& frame_;
};

} // namespace shell
