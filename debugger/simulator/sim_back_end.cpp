/*
 * Drives the simulated program for the debugger's run commands, one engine step at a time. A live
 * command goes from SimBeginRun through its step loop to SimEndRun, which turns the final pc into
 * the image's current position and settles the run state. The trace commands use the same frame
 * but move through the recorded history with SimReplayForward instead of plain steps. A step tells
 * its caller by a return of 1 to move pc on, while stopFlag, breakHit and the step-over and
 * step-out fields in the shared state, set partly through SimNoteCall and SimNoteReturn, end the
 * loops.
 */
#include "simulator/sim_back_end.h"

#include "pin_stimulus/pin_stimulus.h"
#include "sim_pacing/sim_pacing.h"

namespace debugger {
namespace {

constexpr int kRunStateNone = 0;
constexpr int kRunStateHalted = 3;
constexpr int kRunStateHaltStopped = 4;
constexpr int kRunStateTrace = 5;
// The first mark of the count triggers, which need the breakpoint table.
constexpr uint8_t kFirstCountTriggerMark = 78;

} // namespace

// Every step fails with a fault stop pending, so SimExecuteStep sets stopFlag and a run ends on
// its first step.
void InstallAbsentSimEngine(SimExecState& sim)
{
    sim.engine.step = [&sim] {
        sim.faultStopPending = 1;
        return 1;
    };
    sim.engine.afterFault = [] {};
    sim.engine.resetChip = [] {};
    sim.engine.replayBackward = [](uint16_t) {};
}

bool MarkStopsRun(uint8_t mark)
{
    return mark != assembler::kMarkStatementStart && mark < kFirstCountTriggerMark;
}

SimBackEnd::SimBackEnd(SimExecState& sim, DebugRunState& run, ProgramImage& image, ShellServices& shell,
                       SimPacing& pacing, PinStimulus* stimulus, SimBackEndHooks hooks)
    : sim_(sim), run_(run), image_(image), shell_(shell), pacing_(pacing), stimulus_(stimulus),
      hooks_(std::move(hooks))
{
}

// Returns 1 when the caller must add one to pc. It returns 0 after a failed step, in a halt, where
// pc has to stay on the same instruction, and in a stopped state.
int SimBackEnd::SimExecuteStep()
{
    sim_.prevPc = sim_.pc.load();
    if (!sim_.engine.step || sim_.engine.step() != 0) {
        if (sim_.engine.afterFault)
            sim_.engine.afterFault();
        // An absent engine must stop the run as a fault would.
        if (sim_.faultStopPending.exchange(0) == 1 || !sim_.engine.step)
            run_.stopFlag = 1;
        return 0;
    }
    switch (shell_.RunState()) {
    case kRunStateNone:
    case kRunStateStopped:
    case kRunStateHaltStopped:
        return 0;
    case kRunStateHalted:
        if (hooks_.halted)
            hooks_.halted();
        pacing_.PaceIdleCycle();
        return 0;
    default:
        pacing_.Pace();
        return 1;
    }
}

void SimBackEnd::SimBeginRun()
{
    sim_.stopByErrorQuiet = 0;
    sim_.stopByError = 0;
    sim_.breakHit = 0;
    sim_.faultStopPending = 0;
    sim_.pcLineMarker = 0;
    const int state = shell_.RunState();
    // A run that stopped in a halt goes on halted, and a replay stays in trace; the rest start
    // running.
    if (state == kRunStateHaltStopped)
        SetRunState(kRunStateHalted);
    else if (state != kRunStateTrace)
        SetRunState(kRunStateRunning);
    SnapshotTargetValues();
    sim_.plotStarted = 0;
    CloseLogFiles();
    sim_.log.lastAddress = -1;
    sim_.log.byteColumn = 0;
    // Odd while a run is on, and new for each run: 0 becomes 3, SimEndRun makes it 2, the next run
    // 5.
    sim_.runSerial = (sim_.runSerial + 2) | 1;
    pacing_.ResetPacing();
}

void SimBackEnd::SnapshotTargetValues()
{
    if (hooks_.snapshotTargetValues)
        hooks_.snapshotTargetValues();
}

void SimBackEnd::SimEndRun()
{
    sim_.runSerial &= ~1u;
    CloseLogFiles();
    // An error stop and a pc outside the code space are handled before RecordAt is asked for the
    // pc; each puts pc back to the last instruction started.
    if (sim_.stopByError) {
        assembler::CodeRecord position = image_.CurrentPosition();
        position.line = 0;
        image_.SetCurrentPosition(position);
        sim_.pc = sim_.prevPc.load();
    } else if (sim_.pc >= kCodeAddressLimit || sim_.pc < 0) {
        sim_.faultPc = sim_.pc.load();
        sim_.pc = sim_.prevPc.load();
        run_.stopFlag = 1;
    } else {
        const assembler::CodeRecord record = image_.RecordAt(sim_.pc);
        image_.SetCurrentPosition(record);
        if (!record.IsCode()) {
            sim_.faultPc = sim_.pc.load();
            sim_.pc = sim_.prevPc.load();
            run_.stopFlag = 1;
        } else if (record.IsLineRemoved()) {
            // Cleared, because SimSkipRemovedLines would otherwise leave after one step.
            run_.stopFlag = 0;
            SimSkipRemovedLines();
        }
    }
    if (hooks_.runEnded)
        hooks_.runEnded();
    // Settled last: the skip above steps on only while the state is running or trace.
    const int state = shell_.RunState();
    if (state == kRunStateHalted)
        SetRunState(kRunStateHaltStopped);
    else if (state != kRunStateTrace && state != kRunStateNone)
        SetRunState(kRunStateStopped);
}

void SimBackEnd::CloseLogFiles()
{
    if (sim_.log.file.is_open())
        sim_.log.file.close();
    if (sim_.log.sound.is_open())
        sim_.log.sound.close();
}

void SimBackEnd::SimSkipRemovedLines()
{
    if (!run_.sessionActive)
        return;
    // Steps at least once, then goes on while pc stands at the start of a removed line.
    for (;;) {
        if (run_.usbIceConnected) {
            if (hooks_.iceIdleStep)
                hooks_.iceIdleStep();
        } else if (run_.luEmulatorMode && luSingleStep_) {
            if (!luSingleStep_())
                break;
        } else if (SimExecuteStep() == 1) {
            ++sim_.pc;
        }
        const int state = shell_.RunState();
        if (state != kRunStateRunning && state != kRunStateTrace)
            break;
        const assembler::CodeRecord record = image_.RecordAt(sim_.pc);
        if (!record.IsStatementStart() || !record.IsLineRemoved() || run_.stopFlag)
            break;
    }
    if (sim_.pc >= 0 && sim_.pc < kCodeAddressLimit)
        image_.SetCurrentPosition(image_.RecordAt(sim_.pc));
}

void SimBackEnd::LoopStep()
{
    // Keys are applied before the step so that this step already runs with them.
    if (stimulus_ && stimulus_->SimKeyEventPending())
        stimulus_->ApplySimKeyEvent();
    if (SimExecuteStep() == 1)
        ++sim_.pc;
}

void SimBackEnd::EndLoop()
{
    if (stimulus_)
        stimulus_->ReleaseSimKeys();
    SimEndRun();
}

bool SimBackEnd::StopsAtPc()
{
    const int32_t pc = sim_.pc;
    const uint8_t mark = image_.RecordAt(pc).mark;
    if (mark == assembler::kMarkStatementStart)
        return false;
    const bool stop = hooks_.checkBreakpointAtPc ? hooks_.checkBreakpointAtPc(pc) : MarkStopsRun(mark);
    sim_.breakHit = stop ? 1 : 0;
    return stop;
}

void SimBackEnd::SimStepInto()
{
    SimBeginRun();
    if (SimExecuteStep() == 1)
        ++sim_.pc;
    SimEndRun();
}

void SimBackEnd::SimStepOver()
{
    SimBeginRun();
    const assembler::CodeRecord start = image_.RecordAt(sim_.pc);
    // 1 means the run is back at the level it started from. SimNoteCall clears it on the first
    // call, so inside the called code only a breakpoint stops; SimNoteReturn sets it again when
    // that call returns.
    sim_.stepOverFirst = 1;
    if (SimExecuteStep() == 1) {
        do {
            LoopStep();
            if (!image_.RecordAt(sim_.pc).SamePlaceAs(start)) {
                if (sim_.stepOverFirst)
                    break;
                if (StopsAtPc())
                    break;
            }
        } while (!run_.stopFlag);
    }
    EndLoop();
}

void SimBackEnd::SimStepOut()
{
    SimBeginRun();
    sim_.stepOutDone = 0;
    // SimNoteReturn compares this with the level at each return it is told of, so returns of
    // nested calls at other levels do not end the run.
    sim_.stepOutLevel = hooks_.stackLevel ? hooks_.stackLevel() : 0;
    if (SimExecuteStep() == 1) {
        do {
            LoopStep();
            if (StopsAtPc())
                break;
        } while (!sim_.stepOutDone && !run_.stopFlag);
    }
    EndLoop();
}

void SimBackEnd::SimGo()
{
    SimBeginRun();
    if (hooks_.setSimSound)
        hooks_.setSimSound(true);
    do {
        LoopStep();
        // breakHit is tested first, as StopsAtPc may overwrite it with 0.
        if (sim_.breakHit || StopsAtPc())
            break;
    } while (!run_.stopFlag);
    if (hooks_.setSimSound)
        hooks_.setSimSound(false);
    EndLoop();
}

void SimBackEnd::SimRunToCursor()
{
    SimBeginRun();
    // The cursor is the image's current position, copied before SimEndRun moves it to where the
    // run stopped.
    const assembler::CodeRecord target = image_.CurrentPosition();
    if (SimExecuteStep() == 1) {
        do {
            LoopStep();
            if (StopsAtPc())
                break;
        } while (!image_.RecordAt(sim_.pc).SamePlaceAs(target) && !run_.stopFlag);
    }
    EndLoop();
}

void SimBackEnd::StepLog(int forward)
{
    if (hooks_.stepLog)
        hooks_.stepLog(forward);
}

void SimBackEnd::EndReplay()
{
    // Puts back the state SimReplayBackward saved when it entered trace.
    if (InTrace())
        SetRunState(sim_.history.rememberedRunState);
}

// Passes over skip and log entries, then lets the engine run one recorded step again. True means
// the read position moved; a failed step that moved nothing gives false, which ends the callers'
// loops.
bool SimBackEnd::SimReplayForward()
{
    SimHistory& history = sim_.history;
    if (!history.HasUnread())
        return false;
    history.replaying = true;
    const uint32_t unread = history.Unread();
    while (history.HasUnread()) {
        const uint32_t stamp = history.Current().stamp;
        if (!(stamp & (kHistorySkip | kHistoryLog)))
            break;
        if (stamp & kHistoryLog && !(stamp & kHistorySkip))
            StepLog(1);
        history.StepForward();
    }
    if (history.HasUnread()) {
        sim_.prevPc = sim_.pc.load();
        // The engine's step records itself, which moves the read position on.
        if (sim_.engine.step && sim_.engine.step() == 0) {
            ++sim_.pc;
        } else {
            if (sim_.engine.afterFault)
                sim_.engine.afterFault();
            if (sim_.faultStopPending.exchange(0) == 1 || !sim_.engine.step)
                run_.stopFlag = 1;
        }
    }
    if (!history.HasUnread())
        EndReplay();
    return history.Unread() != unread;
}

bool SimBackEnd::SimReplayBackward()
{
    SimHistory& history = sim_.history;
    history.replaying = false;
    if (!history.HasEarlier())
        return false;
    // Nothing unread means the replay is at the live end, so this is the first step back and the
    // state to return to is saved now.
    if (!history.HasUnread()) {
        history.rememberedRunState = shell_.RunState();
        SetRunState(kRunStateTrace);
    }
    while (history.HasEarlier()) {
        const uint32_t stamp = history.Previous().stamp;
        if (stamp & kHistoryWrap)
            history.StepBack();
        else if (stamp & (kHistorySkip | kHistoryLog)) {
            StepLog(0);
            history.StepBack();
        } else
            break;
    }
    if (!history.HasEarlier())
        return true;
    const SimHistoryEntry entry = history.Previous();
    sim_.prevPc = sim_.pc.load();
    // Only the low 24 bits of the stamp are the counter: 0x01000005 gives 5.
    history.counter = entry.stamp & 0xFFFFFF;
    history.value = entry.value;
    sim_.pc = static_cast<int32_t>(entry.pc);
    history.StepBack();
    // pc is already the recorded one here, so the code word is that of the instruction being
    // undone.
    if (sim_.engine.replayBackward)
        sim_.engine.replayBackward(hooks_.codeWord ? hooks_.codeWord(sim_.pc) : uint16_t{0});
    return true;
}

void SimBackEnd::SimTraceStepInto()
{
    SimBeginRun();
    SimReplayForward();
    SimEndRun();
}

// Mirrors SimStepOver on recorded steps; it also ends when the history runs out, since EndReplay
// then restores the earlier run state.
void SimBackEnd::SimTraceStepOver()
{
    SimBeginRun();
    const assembler::CodeRecord start = image_.RecordAt(sim_.pc);
    sim_.stepOverFirst = 1;
    do {
        if (!SimReplayForward())
            break;
        if (!image_.RecordAt(sim_.pc).SamePlaceAs(start) && (sim_.stepOverFirst || StopsAtPc()))
            break;
    } while (!run_.stopFlag && InTrace());
    EndLoop();
}

void SimBackEnd::SimTraceStepOut()
{
    SimBeginRun();
    sim_.stepOutDone = 0;
    sim_.stepOutLevel = hooks_.stackLevel ? hooks_.stackLevel() : 0;
    if (SimReplayForward()) {
        do {
            if (!SimReplayForward() || StopsAtPc())
                break;
        } while (!sim_.stepOutDone && !run_.stopFlag && InTrace());
    }
    EndLoop();
}

void SimBackEnd::SimTraceGo()
{
    SimBeginRun();
    do {
        if (!SimReplayForward() || sim_.breakHit || StopsAtPc())
            break;
    } while (!run_.stopFlag && InTrace());
    EndLoop();
}

void SimBackEnd::SimTraceRunToCursor()
{
    SimBeginRun();
    const assembler::CodeRecord target = image_.CurrentPosition();
    if (SimReplayForward()) {
        do {
            if (!SimReplayForward() || StopsAtPc())
                break;
        } while (!image_.RecordAt(sim_.pc).SamePlaceAs(target) && !run_.stopFlag && InTrace());
    }
    EndLoop();
}

// Works outside SimBeginRun and SimEndRun, so it updates the current position itself, and a count
// of 0 does only that.
void SimBackEnd::SimTraceRun(int count, bool forward)
{
    for (int step = 0; step < count && !run_.stopFlag; ++step)
        if (!(forward ? SimReplayForward() : SimReplayBackward()))
            break;
    if (sim_.pc >= 0 && sim_.pc < kCodeAddressLimit)
        image_.SetCurrentPosition(image_.RecordAt(sim_.pc));
}

void SimBackEnd::SimTraceToHalt()
{
    while (!run_.stopFlag && SimReplayForward()) {
    }
    if (sim_.pc >= 0 && sim_.pc < kCodeAddressLimit)
        image_.SetCurrentPosition(image_.RecordAt(sim_.pc));
}

void SimBackEnd::SimRecordHistory(uint32_t value)
{
    sim_.history.Record(static_cast<uint32_t>(sim_.pc.load()), value, sim_.cycleCount);
}

void SimBackEnd::SimNoteCall()
{
    // Nested calls find 0 here and leave the first call's address alone.
    if (sim_.stepOverFirst.exchange(0))
        sim_.stepOverReturn = sim_.pc.load();
}

void SimBackEnd::SimNoteReturn(const std::function<int32_t()>& returnAddress)
{
    if ((hooks_.stackLevel ? hooks_.stackLevel() : 0) == sim_.stepOutLevel)
        sim_.stepOutDone = 1;
    const int32_t address = returnAddress ? returnAddress() : -1;
    if (address == -1)
        return;
    // With a call at 0x100 noted, a return to 0x100 matches, and the loop's ++pc goes on at 0x101.
    sim_.pc = address;
    if (address == sim_.stepOverReturn)
        sim_.stepOverFirst = 1;
}

void SimBackEnd::SimResetChip()
{
    SimBeginRun();
    sim_.prevPc = 0;
    sim_.cycleCount = 0;
    if (hooks_.resetClockSelection)
        hooks_.resetClockSelection();
    // SimBeginRun keeps a halted or trace state; a reset has to leave both.
    SetRunState(kRunStateRunning);
    pacing_.ResetPacing();
    if (sim_.engine.resetChip)
        sim_.engine.resetChip();
    SimClearHistory(sim_);
    // Comes after the engine's reset, so the position is taken from the pc it left.
    SimEndRun();
    if (stimulus_)
        stimulus_->InitPinStates();
}

void SimBackEnd::SimRecoverFault()
{
    SimBeginRun();
    // SimEndRun may fall back to prevPc, which must then be the pc from before the recovery, not
    // from an older step.
    sim_.prevPc = sim_.pc.load();
    if (sim_.engine.afterFault)
        sim_.engine.afterFault();
    SimEndRun();
}

} // namespace debugger
