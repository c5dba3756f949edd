// Connecting to the ICE, the connection check of the run operations and the
// program counter to the cursor line.
#include "ice/ice_operations.h"

#include "paths/app_message.h"

namespace debugger {
namespace {

constexpr const char* kDeviceNotOpenText = "USB device can't open !!!";

} // namespace

bool IceOperations::ConnectionCheck()
{
    if (link_.EnsureConnected())
        return true;
    shell::AppMessageBox(kIceLostText, platform::kMsgIconInformation);
    SetStopFlag(run_);
    program_.LeaveDebugMode();
    return false;
}

void IceOperations::TakePc(uint32_t pc)
{
    state_.pcCopy = pc;
    sim_.pc = static_cast<int32_t>(pc);
}

bool IceOperations::Connect()
{
    // Not ConnectionCheck: a failure here only leaves an error text, without the message box or
    // leaving debug mode.
    if (!link_.EnsureConnected()) {
        link_.SetLastError(kDeviceNotOpenText);
        return false;
    }
    sim_.iceCyclesPerSecond = 0; // no run of this connect measured yet
    // Connect leaves the flag set; a started run or a download clears it, so until then each
    // further connect is a full one again.
    if (state_.fullConnect) {
        BuildRegisterTable();
        if (!link_.ResetTarget() || !link_.CheckDeviceId())
            return false;
    } else {
        if (!link_.ResetTarget())
            return false;
        const int32_t init = run_.lastBuildWasLu ? program_.LabelAddress("@@_INIT") : -1;
        if (init >= 0) {
            // Makes the run set its own temporary breakpoint even if a user breakpoint is recorded
            // at this address, since that one may not be armed before ReArmBreakpoints below.
            state_.runToInit = true;
            if (!RunToAddress(static_cast<uint32_t>(init)))
                return false;
            // A missing label does not fail the connect; the earlier key-scan address then stays.
            if (const int32_t scan = program_.LabelAddress("@@SCANKEY1"); scan >= 0)
                state_.keyScanAddress = static_cast<uint32_t>(scan);
        } else if (!SetPcToLine()) {
            return false;
        }
    }
    if (!ReArmBreakpoints())
        return false;
    // Cleared only now, because SetPcToLine above takes its line from it.
    run_.runToLine = 0;
    uint32_t pc = 0;
    if (!link_.ReadPc(&pc))
        return false;
    TakePc(pc);
    return ReadCycleCount();
}

// Clearing comes before arming because a register can be in both lists: if slot 3 was freed and
// then taken by a new address, the reverse order would disarm the new breakpoint.
bool IceOperations::ReArmBreakpoints()
{
    while (!unclearedBreakRegisters_.empty()) {
        if (!link_.ClearBreakRegister(*unclearedBreakRegisters_.begin()))
            return false;
        // Erased only after the clear succeeded, so a failure keeps this register and the rest for
        // the next connect.
        unclearedBreakRegisters_.erase(unclearedBreakRegisters_.begin());
    }
    for (const auto& [address, breakRegister] : slots_.Armed())
        if (!link_.SetBreakRegister(address, breakRegister))
            return false;
    return true;
}

uint32_t IceOperations::RunToLineAddress()
{
    const int32_t address = program_.StatementOfLine(static_cast<uint32_t>(run_.runToLine.load()));
    return address < 0 ? 0 : static_cast<uint32_t>(address);
}

bool IceOperations::SetPcToLine()
{
    if (!ConnectionCheck())
        return false;
    const uint32_t address = RunToLineAddress();
    uint32_t readBack = 0;
    // Succeeds only when the counter reads back as the address written.
    if (!link_.WritePcNibbles(address) || !link_.ReadPcNibbles(&readBack) || readBack != address)
        return false;
    state_.pcCopy = address;
    return true;
}

bool IceOperations::RequestFullConnect()
{
    state_.fullConnect = true;
    return true;
}

} // namespace debugger
