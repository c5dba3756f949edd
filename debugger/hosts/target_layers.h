// What session start and run control ask of the target layers: the ICE
// link, the code patches, the breakpoints, the symbol look-up's scopes and
// the chip tables. Each default answers as a program without an ICE and
// without patches or breakpoints does. Called on the thread of the session
// start or run operation.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace debugger {

class TargetLayers {
public:
    virtual ~TargetLayers() = default;

    // Detects and connects the USB ICE; sets usbIceConnected on success.
    virtual bool IceDetect() { return false; }
    // After a failed IceDetect: the ICE is attached, but another program holds it.
    virtual bool IceInUseElsewhere() { return false; }
    // After a failed IceDetect: the message that the ICE's lock file could
    // not be made, with its path and the system's reason; empty when that
    // was not why.
    virtual std::string IceLockFailure() { return {}; }
    // After IceDetect: why the attached ICE does not run programs of the
    // chip type `cpuType`, when it says so; empty when it runs them.
    virtual std::string IceChipRefusal(const std::string& /*cpuType*/) { return {}; }
    // Downloads the built program; clears usbDeviceChanged on success.
    virtual bool IceDownloadProgram() { return false; }
    // Downloads a ROM image file of 16-bit little-endian words.
    virtual bool IceDownloadFile(const std::string& /*path*/) { return false; }
    // The next connect rebuilds the register table (the session ends).
    virtual void IceRequestFullConnect() {}
    // The ICE's program counter to the runToLine line.
    virtual void IceSetPcToCursor() {}
    // A session on the ICE stands: its state is read anew and becomes the
    // reference the views mark changed values against, so the first stop
    // shows nothing changed and nothing of an earlier session.
    virtual void IceSessionStarts() {}
    // The same for a session on the Lu emulator, which stands at the
    // script's start; the program says who takes the reference (the
    // emulator's run actions).
    void LuSessionStarts()
    {
        if (luSessionStarts_)
            luSessionStarts_();
    }
    void OnLuSessionStarts(std::function<void()> starts) { luSessionStarts_ = std::move(starts); }

    virtual void ClearCodePatches() {}
    virtual void RestorePatchedCode() {}
    virtual void RevalidateBreakpoints() {}
    // A worker drives the target from Begin to End (a session start, a run,
    // a step): breakpoint changes made meanwhile wait for it to place them.
    virtual void BeginTargetWork() {}
    virtual void EndTargetWork() {}
    // A session start forgets the symbol look-up's procedure scope; the
    // program says what that resets (its lists live on the GUI thread).
    void ResetSymbolScopes()
    {
        if (resetSymbolScopes_)
            resetSymbolScopes_();
    }
    void OnResetSymbolScopes(std::function<void()> reset) { resetSymbolScopes_ = std::move(reset); }
    // The chip tables for debugging: the undecodable-opcode handler, the hook
    // table, the chip's keyword-table chain in debug mode.
    virtual void ApplyDebugChipTables() {}
    // The ICE's read software-break mode; the emulator here has none to set.
    virtual void ApplyReadBreakMode() {}

private:
    std::function<void()> luSessionStarts_;
    std::function<void()> resetSymbolScopes_;
};

// The target's work for the scope's life.
class TargetWorkScope {
public:
    explicit TargetWorkScope(TargetLayers& target) : target_(target) { target_.BeginTargetWork(); }
    ~TargetWorkScope() { target_.EndTargetWork(); }
    TargetWorkScope(const TargetWorkScope&) = delete;
    TargetWorkScope& operator=(const TargetWorkScope&) = delete;

private:
    TargetLayers& target_;
};

} // namespace debugger
