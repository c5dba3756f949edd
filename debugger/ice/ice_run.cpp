// Free runs, runs to an address and the target state read after them.
#include "ice/ice_operations.h"

#include <algorithm>
#include <limits>

namespace debugger {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kTargetStateBytes = 219; // RAM and every register row
constexpr int kRunningStatus = 0;

// Cycles a second from `before` to `after` over `elapsed`; a count that went
// back was reset during the run, so it counts from 0.
uint32_t CyclesPerSecond(uint32_t before, uint32_t after, Clock::duration elapsed)
{
    const uint64_t cycles = after >= before ? after - before : after;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
    if (nanoseconds <= 0)
        return 0;
    const double rate = double(cycles) * 1e9 / double(nanoseconds);
    return static_cast<uint32_t>(std::min(rate, double(std::numeric_limits<uint32_t>::max())));
}

} // namespace

bool IceOperations::Run(bool refresh)
{
    program_.TargetRunStarts();
    state_.haltedByUser = false;
    if (!ConnectionCheck() || !StartRunning())
        return false;
    state_.fullConnect = false;
    const Clock::time_point started = Clock::now();
    while (!run_.stopFlag) {
        runWindow_.SetStatus(kRunningStatus);
        breakHooks_->PlacePending();
        const std::optional<bool> stopped = link_.IsStopped();
        if (!stopped) {
            ConnectionCheck(); // a lost ICE is said at once; the run ends either way
            return false;
        }
        if (!*stopped || run_.stopFlag)
            continue;
        if (StopStays())
            break;
        if (!StartRunning())
            return false;
    }
    if (run_.stopFlag) {
        if (!link_.SetHalt(true))
            return false;
        state_.haltedByUser = true;
    }
    if (!refresh)
        return true;
    const Clock::duration ran = Clock::now() - started;
    const uint32_t cyclesBefore = sim_.cycleCount;
    if (!ReadTargetState())
        return false;
    sim_.iceCyclesPerSecond = CyclesPerSecond(cyclesBefore, sim_.cycleCount, ran);
    return true;
}

bool IceOperations::StartRunning()
{
    return link_.SetStepMode(false) && link_.SetRunEnable(true) && link_.SetHalt(false);
}

// A temporary breakpoint at the address is the run's own goal: it stays.
bool IceOperations::StopStays()
{
    uint32_t pc = 0;
    if (!breakHooks_->CountsHits() || !link_.ReadPc(&pc))
        return true;
    const std::optional<int> slot = UserSlotAt(pc);
    if (!slot || std::find(temporaryBreaks_.begin(), temporaryBreaks_.end(), pc) != temporaryBreaks_.end())
        return true;
    return breakHooks_->StopsAt(*slot + 1);
}

bool IceOperations::ReadTargetState()
{
    uint8_t bytes[kTargetStateBytes];
    if (!link_.ReadRegisterBlock(0, bytes, kTargetStateBytes))
        return false;
    table_.TakeDataSpace(bytes, kTargetStateBytes);
    uint32_t pc = 0;
    if (!link_.ReadPc(&pc))
        return false;
    TakePc(pc);
    for (uint32_t i = 0; i < kIceRamBytes; ++i)
        state_.ramShadow[i] = bytes[i];
    return ReadCycleCount();
}

bool IceOperations::ReadCycleCount()
{
    uint32_t cycles = 0;
    if (!link_.ReadRegister(ICE_READ_NUMBER | ICE_REG_CYCLE_COUNT, &cycles, 4))
        return false;
    sim_.cycleCount = cycles;
    return true;
}

bool IceOperations::RunToAddress(uint32_t address)
{
    return ConnectionCheck() && RunWithTemporaryBreak(address);
}

bool IceOperations::RunWithTemporaryBreak(uint32_t address)
{
    bool temporary = false;
    if (state_.runToInit || !HasBreakpointAt(address)) {
        state_.runToInit = false;
        temporaryBreaks_.push_back(address);
        temporary = SetBreakpoint(address, false);
        if (!temporary) {
            temporaryBreaks_.pop_back();
            return false;
        }
    }
    const bool ran = Run(true);
    // Cleared also after a failed run: a temporary breakpoint left armed
    // would stop a later run where the user set none.
    if (temporary) {
        temporaryBreaks_.pop_back();
        if (!ClearBreakpoint(address, false))
            return false;
    }
    return ran;
}

void IceOperations::RunToCursor()
{
    RunToAddress(RunToLineAddress());
}

} // namespace debugger
