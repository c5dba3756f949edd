// The debugger's session and run record: one for the whole run of the
// program, shared by the GUI thread and the debugger's workers without a
// lock. Every word is a lock-free atomic written in the order the session
// and run protocol gives, so a loop polling stopFlag cannot miss a Break.
#pragma once

#include "platform/auto_reset_event.h"

#include <atomic>
#include <cstdint>

namespace debugger {

using RunFlag = std::atomic<int32_t>;
static_assert(RunFlag::is_always_lock_free);

// pendingAction when no run action was chosen yet.
inline constexpr int32_t kNoRunAction = -1;

struct DebugRunState {
    // A debug session stands; the views show target values only while it is set.
    RunFlag sessionActive{0};
    // The USB ICE is detected and connected (set by the ICE layer's detection).
    RunFlag usbIceConnected{0};
    // The session runs on the Lu emulator plug-ins (chosen at each session start from the Lu settings).
    RunFlag luEmulatorMode{0};
    RunFlag useKeyboardPanel{0};
    // The active document (or the one opened last) is a Lu source.
    RunFlag luSourceActive{0};
    RunFlag lastBuildWasLu{0};
    // The session debugs a Lu script's program; taken from the build target
    // once the build of each session start or run command is done.
    RunFlag luScriptProgram{0};

    // A session start, run, animation or command sequence is in progress;
    // most debug commands are disabled while it is set.
    RunFlag busy{0};
    // A run action or a session start executes on a worker.
    RunFlag targetRunning{0};
    // A session or run worker has not finished; its worker clears it last.
    RunFlag runThreadActive{0};
    // An animation or command sequence owns busy: run workers leave it set.
    RunFlag animateActive{0};
    RunFlag animateStepInto{0}; // 1 step into, 0 step over
    // The worker that stopped waits while the frame shows its stop: the
    // views may read the target then, though an animation keeps busy set.
    RunFlag stopShowing{0};
    RunFlag commandThreadActive{0};
    RunFlag commandCode{0};

    // The stop request every run loop and ICE poll reads.
    RunFlag stopFlag{0};
    // The run action the run worker calls: a slot of the run-action table.
    RunFlag pendingAction{kNoRunAction};
    // 1 while the key-repeat filter of a run without the USB ICE is on.
    RunFlag keyboardHook{0};

    // The next session start may skip the download.
    RunFlag quickRestart{0};
    // Milliseconds of the program's elapsed-time clock; compared unsigned.
    RunFlag lastStartTime{0};
    // The target holds the current program and configuration.
    RunFlag programStands{0};
    // A run operation needs no new session start.
    RunFlag sessionCurrent{0};
    // The chip tables were applied for debugging: the symbol look-up works by scope.
    RunFlag debugTablesReady{0};
    // The frame was switched to the debug layout in this session.
    RunFlag debugLayoutOn{0};
    // The ICE's USB device was removed and came back during the session.
    RunFlag usbDeviceChanged{0};
    // The 1-based line the ICE's run to cursor runs to (an .ASM line for a Lu position).
    RunFlag runToLine{0};

    // Set by a worker that ends while the command thread waits for it.
    platform::AutoResetEvent runEvent;

    // The target no longer holds what the session put there: the session
    // stays, and the next run operation starts it again.
    void MarkSessionStale()
    {
        programStands = 0;
        sessionCurrent = 0;
    }
};

} // namespace debugger
