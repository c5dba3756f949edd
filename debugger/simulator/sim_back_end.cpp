#include "simulator/sim_back_end.h"

#include "pin_stimulus/pin_stimulus.h"
#include "sim_pacing/sim_pacing.h"

namespace debugger {
namespace {

constexpr int kRunStateNone = 0;
constexpr int kRunStateRunning = 1;
constexpr int kRunStateStopped = 2;
constexpr int kRunStateHalted = 3;
constexpr int kRunStateHaltStopped = 4;
constexpr int kRunStateTrace = 5;
// The first mark of the count triggers, which need the breakpoint table.
constexpr uint8_t kFirstCountTriggerMark = 78;

bool SamePlace(const assembler::CodeRecord& a, const assembler::CodeRecord& b)
{
    return a.line == b.line && a.file == b.file;
}

} // namespace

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
    if (state == kRunStateHaltStopped)
        SetRunState(kRunStateHalted);
    else if (state != kRunStateTrace)
        SetRunState(kRunStateRunning);
    if (hooks_.snapshotTargetValues)
        hooks_.snapshotTargetValues();
    sim_.plotStarted = 0;
    if (sim_.log.file.is_open())
        sim_.log.file.close();
    sim_.log.lastAddress = -1;
    sim_.log.byteColumn = 0;
    sim_.runSerial = (sim_.runSerial + 2) | 1;
    pacing_.ResetPacing();
}

void SimBackEnd::SimEndRun()
{
    sim_.runSerial &= ~1u;
    if (sim_.log.file.is_open())
        sim_.log.file.close();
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
            run_.stopFlag = 0;
            SimSkipRemovedLines();
        }
    }
    if (hooks_.runEnded)
        hooks_.runEnded();
    const int state = shell_.RunState();
    if (state == kRunStateHalted)
        SetRunState(kRunStateHaltStopped);
    else if (state != kRunStateTrace && state != kRunStateNone)
        SetRunState(kRunStateStopped);
}

void SimBackEnd::SimSkipRemovedLines()
{
    if (!run_.sessionActive)
        return;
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
    sim_.stepOverFirst = 1;
    if (SimExecuteStep() == 1) {
        do {
            LoopStep();
            if (!SamePlace(image_.RecordAt(sim_.pc), start)) {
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
    const assembler::CodeRecord target = image_.CurrentPosition();
    if (SimExecuteStep() == 1) {
        do {
            LoopStep();
            if (StopsAtPc())
                break;
        } while (!SamePlace(image_.RecordAt(sim_.pc), target) && !run_.stopFlag);
    }
    EndLoop();
}

} // namespace debugger
