#include "run_control/command_rules.h"

namespace debugger {

DebugCommandState RuleOf(DebugCommand command, const DebugCommandFacts& facts)
{
    const bool idle = !facts.busy;
    // The program to debug: an assembly source in view, or a build that succeeded.
    const bool code = facts.assemblyView || facts.lastBuildSucceeded;
    switch (command) {
    case DebugCommand::Reset:
    case DebugCommand::StepInto:
    case DebugCommand::StepOver:
    case DebugCommand::AnimateSingle:
    case DebugCommand::AnimateStepOver:
    case DebugCommand::ListingOutput:
        return {code && idle};
    case DebugCommand::StepOut:
        // The target's own step-out ability answers no here.
        return {code && idle && (facts.usbIceConnected || facts.luEmulatorMode)};
    case DebugCommand::Go:
        return {idle && (facts.projectOpen || facts.assemblyView)};
    case DebugCommand::GoOrBreak:
        return {true};
    case DebugCommand::Break:
        return {facts.busy};
    case DebugCommand::StopDebugging:
        return {facts.sessionActive};
    case DebugCommand::ShowCurrentLine:
    case DebugCommand::FillRam:
        return {facts.sessionActive && idle};
    case DebugCommand::Breakpoints:
    case DebugCommand::RemoveAllBreakpoints:
    // The register-break hook answers no; the entry, an addition, would never be usable.
    case DebugCommand::RamBreak:
        return {idle};
    case DebugCommand::SearchLabel:
        return {facts.lastBuildSucceeded && idle};
    case DebugCommand::LuBar:
        return {facts.luSourceActive, facts.luSourceActive && facts.barVisible};
    }
    return {};
}

} // namespace debugger
