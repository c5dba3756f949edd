/*
 * Sets the run state around an emulator action and judges where it stopped. Begin turns state 4
 * into 3 and End turns it back; 5 stays, and other states become 1 and then 2. End relies on
 * prevPc from before the action and pc from after it.
 */
#include "emulator/lu_run_bracket.h"

namespace debugger {
namespace {

enum : int { kRunning = 1, kStopped = 2, kHalted = 3, kHaltStopped = 4, kTracing = 5 };
constexpr int32_t kCodeAddressEnd = 0x40000;

} // namespace

void LuRunBracket::Begin()
{
    ShellServices& shell = context_.hosts.shell;
    const int state = shell.RunState();
    if (state == kHaltStopped)
        shell.SetRunState(kHalted);
    else if (state != kTracing)
        shell.SetRunState(kRunning);
}

void LuRunBracket::End()
{
    SimExecState& sim = context_.sim;
    DebugRunState& run = context_.run;
    ProgramImage& image = context_.hosts.image;
    const auto stopAtPrevious = [&] {
        // Keeps the address that was reached, because pc is overwritten next.
        sim.faultPc = sim.pc.load();
        sim.pc = sim.prevPc.load();
        run.stopFlag = 1;
    };
    if (sim.pc >= kCodeAddressEnd) {
        stopAtPrevious();
    } else {
        assembler::CodeRecord record = image.RecordAt(sim.pc);
        image.SetCurrentPosition(record);
        if (!record.IsCode()) {
            stopAtPrevious();
        } else if (record.IsLineRemoved()) {
            // Step over the removed lines with the emulator's own step.
            run.stopFlag = 0;
            // The step comes first in each pass, so the removed line where the run stopped is left
            // before anything is tested.
            while (run.sessionActive && singleStep_() && !run.stopFlag) {
                record = image.RecordAt(sim.pc);
                if (!record.IsStatementStart() || !record.IsLineRemoved())
                    break;
            }
            // The steps moved the counter, so the position set above is out of date.
            if (sim.pc < kCodeAddressEnd)
                image.SetCurrentPosition(image.RecordAt(sim.pc));
        }
    }
    ShellServices& shell = context_.hosts.shell;
    const int state = shell.RunState();
    // A state of 0 set during the run is left alone.
    if (state == kHalted)
        shell.SetRunState(kHaltStopped);
    else if (state != kTracing && state != 0)
        shell.SetRunState(kStopped);
}

} // namespace debugger
