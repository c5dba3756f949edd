/*
 * Checks which debug commands are enabled, and which are checked, for given facts about the
 * debugger. Each row of one table names a command, spells its facts as letters and gives the
 * expected state. `Facts` turns the letters into the structure that `RuleOf` judges, so no engine,
 * window or target is needed.
 */
#include "run_control/command_rules.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

// Facts named by the letters: b busy, s session, i ICE, e Lu emulator, l Lu
// source, a assembly view, o last build OK, p project open, v bar visible.
DebugCommandFacts Facts(std::string_view letters)
{
    // A fact whose letter is absent keeps its default, and a letter without a case is ignored, so
    // a mistyped row would test fewer facts than it appears to.
    DebugCommandFacts facts;
    for (char letter : letters) {
        switch (letter) {
        case 'b': facts.busy = true; break;
        case 's': facts.sessionActive = true; break;
        case 'i': facts.usbIceConnected = true; break;
        case 'e': facts.luEmulatorMode = true; break;
        case 'l': facts.luSourceActive = true; break;
        case 'a': facts.assemblyView = true; break;
        case 'o': facts.lastBuildSucceeded = true; break;
        case 'p': facts.projectOpen = true; break;
        case 'v': facts.barVisible = true; break;
        }
    }
    return facts;
}

TEST(DebugCommandRules, EnableAndCheckByTheFacts)
{
    struct Case {
        DebugCommand command;
        const char* facts;
        // The first value is enabled, the second checked. Rows with a single value leave the
        // second at its default.
        DebugCommandState state;
    };
    // An assembly view or a good build enables the steps, but Go wants the view or an open
    // project: "o" alone is not enough. Step out also needs the ICE or the Lu emulator. Being busy
    // disables these, while Break needs it and stopping a session is allowed despite it. The Lu
    // bar is enabled by an active Lu source and checked when it is visible too; "sv" gives
    // neither.
    const Case cases[] = {
        {DebugCommand::Reset, "a", {true}},
        {DebugCommand::Reset, "o", {true}},
        {DebugCommand::Reset, "", {false}},
        {DebugCommand::Reset, "ab", {false}},
        {DebugCommand::StepInto, "o", {true}},
        {DebugCommand::StepOver, "ob", {false}},
        {DebugCommand::AnimateSingle, "a", {true}},
        {DebugCommand::AnimateStepOver, "ab", {false}},
        {DebugCommand::ListingOutput, "a", {true}},
        {DebugCommand::StepOut, "a", {false}},
        {DebugCommand::StepOut, "ai", {true}},
        {DebugCommand::StepOut, "oe", {true}},
        {DebugCommand::StepOut, "aib", {false}},
        {DebugCommand::Go, "a", {true}},
        {DebugCommand::Go, "o", {false}},
        {DebugCommand::Go, "p", {true}},
        {DebugCommand::Go, "pb", {false}},
        {DebugCommand::GoOrBreak, "b", {true}},
        {DebugCommand::GoOrBreak, "", {true}},
        {DebugCommand::Break, "b", {true}},
        {DebugCommand::Break, "sai", {false}},
        {DebugCommand::StopDebugging, "s", {true}},
        {DebugCommand::StopDebugging, "sb", {true}},
        {DebugCommand::StopDebugging, "a", {false}},
        {DebugCommand::ShowCurrentLine, "s", {true}},
        {DebugCommand::ShowCurrentLine, "sb", {false}},
        {DebugCommand::FillRam, "", {false}},
        {DebugCommand::Breakpoints, "", {true}},
        {DebugCommand::RemoveAllBreakpoints, "b", {false}},
        {DebugCommand::RamBreak, "", {true}},
        {DebugCommand::RamBreak, "b", {false}},
        {DebugCommand::SearchLabel, "o", {true}},
        {DebugCommand::SearchLabel, "", {false}},
        {DebugCommand::SearchLabel, "ob", {false}},
        {DebugCommand::LuBar, "lv", {true, true}},
        {DebugCommand::LuBar, "l", {true, false}},
        {DebugCommand::LuBar, "sv", {false, false}},
    };
    // EXPECT carries on after a failure, so one run reports every wrong row, each by its command
    // number and its letters.
    for (const Case& c : cases)
        EXPECT_EQ(RuleOf(c.command, Facts(c.facts)), c.state)
            << static_cast<int>(c.command) << " with \"" << c.facts << "\"";
}

} // namespace
} // namespace debugger
