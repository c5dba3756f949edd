// Debug session control: the start of a session on the USB ICE or on the
// Lu emulator plug-ins, its worker, the refusal without a target, and the
// end of debug mode.
#pragma once

#include "engine/engine_context.h"

#include <cstdint>
#include <string_view>

namespace debugger {

class LuGoPreparation;

inline constexpr std::string_view kNoIceMessage =
    "Can not detect Varlo ICE! Please Check it or Re-mount it! \n\nAnd not support S/W Simulate !!";
// The ICE is attached, but another program instance holds it.
inline constexpr std::string_view kIceInUseMessage =
    "The ICE is in use by another program! Please end the debugging there, or close that program, and try again!";
inline constexpr std::string_view kNoIceLuMessage = "Can not detect Varlo ICE ! And not support S/W Simulate !!";
inline constexpr std::string_view kNoStartLabelMessage = "Can't find @@Start !!!";
// A restart this long after the last start skips the download.
inline constexpr uint32_t kQuickRestartMs = 1500;

class DebugSession {
public:
    DebugSession(EngineContext& context, LuGoPreparation& lu) : context_(context), lu_(lu) {}

    // Reset, and the Lu source view's debug entry: builds first; false when
    // no session start was launched.
    bool StartDebugSession();
    // The target the settings choose, then the session worker; false when
    // the target cannot be had. GUI thread.
    bool StartChosenSession();
    // Sets busy and the worker flags and starts the session worker.
    void StartSessionThread();
    // On the session worker, whose launch the start's run window goes with
    // before a refusal is said, or on the GUI thread (no launch) for run to
    // cursor and set PC.
    void StartIceSession(WorkerLaunch* launch = nullptr);
    void StartLuSession(WorkerLaunch* launch = nullptr);
    // The start of the chosen target: the Lu emulator's in Lu emulator mode, else the ICE's.
    void StartTargetSession(WorkerLaunch* launch = nullptr);

    // Restores the patched code, ends the session's flags, run state 0, and
    // the frame leaves the debug layout (code 4 sent).
    void LeaveDebugMode();
    // The flags a session end clears; the ICE rebuilds its table at the next connect.
    void ResetSessionFlags();
    // The read software-break option changed (modes 0 off, 1 detect, 2
    // bypass): switched on or off during an ICE session, the next run
    // starts the session again; the ICE takes the mode at once.
    void ReadBreakModeChanged(int previous, int now);

    // The active document's .BIN into the ICE, outside any session (nothing
    // reaches it). The ICE then no longer holds the built program: the next
    // run downloads that again. GUI thread; true when the image went down.
    bool DownloadActiveBinary();

    // The code address of a label, or -1.
    int32_t FindLabelAddress(std::string_view name) { return context_.hosts.image.FindLabelAddress(name); }

private:
    void SessionThreadProc(WorkerLaunch& launch);
    // The steps both starts begin with: quickRestart says whether the target may stay loaded.
    void BeginSessionStart();
    // Runs the emulator until it stops, at `address` unless something stops it first.
    void RunEmulatorTo(int32_t address);
    void FinishSessionStart();
    // The session stands: the views forget the values they painted before.
    void ForgetShownValues();
    void PrepareDebugTables();
    void EnterDebugLayoutOnce();
    void Refuse(std::string_view message, WorkerLaunch* launch);

    EngineContext& context_;
    LuGoPreparation& lu_;
};

} // namespace debugger
