// The run operations as the frame and the source views call them: the
// eight operation codes through the run-action table, run and PC to cursor,
// Break and Stop Debugging, and the run start that hands an action to the
// run worker. GUI thread, but for the run start, which the animation and
// command threads use as well.
#pragma once

#include "engine/engine_context.h"

#include <optional>
#include <string_view>

namespace debugger {

class DebugSession;
class LuGoPreparation;

inline constexpr std::string_view kUsbChangedMessage = "Detect USB has been changed, and must exit debug mode!";
inline constexpr std::string_view kCantRunHereMessage = "Can't run to here !!!";
inline constexpr std::string_view kCantChangePcFileMessage = "Can't change PC to the file !!!";
inline constexpr std::string_view kCantChangePcHereMessage = "Can't change PC to here !!!";
inline constexpr std::string_view kStopRetryQuestion = "Simulate not stop, do you want to retry.";

class RunControl {
public:
    RunControl(EngineContext& context, DebugSession& session, LuGoPreparation& lu)
        : context_(context), session_(session), lu_(lu)
    {
    }

    // With `checkBreakpoints` (F5) a standing session's breakpoints are
    // placed again once the build is current; a session start places them itself.
    void RunOperation(int code, bool checkBreakpoints = false);
    // True when a run operation may proceed now; otherwise a session start
    // may have been launched in its place ("DownLoad ..").
    bool PrepareRunSession(bool checkBreakpoints = false);
    // A session on the GUI thread, for run to cursor and set PC; true when one stands.
    bool EnsureDebugSession();
    // `line` is 1-based; for a Lu position the .ASM file and line.
    void RunToCursor(std::string_view path, int line);
    void SetPcToCursor(std::string_view path, int line);
    void BreakRun()
    {
        SetStopFlag(context_.run);
        // The emulator's run returns only when the simulator is told to stop.
        if (context_.run.luEmulatorMode && context_.run.targetRunning)
            context_.hosts.lu.SimStop();
    }
    void StopDebugging();

    // Hands the slot's action to a new run worker. `target` is the (line,
    // file) a run to cursor runs to; other runs clear the current position's.
    void StartRun(int32_t slot, std::optional<assembler::CodeRecord> target = std::nullopt);
    // The device-change message, then Stop Debugging.
    void StopForChangedDevice();

private:
    struct CursorTarget {
        int file;
        int32_t address; // the line's first code address
    };
    // The device check and the line's code of a cursor command; nothing
    // after the command's message (none for a file outside the build when
    // `noFileMessage` is empty).
    std::optional<CursorTarget> LocateCursor(std::string_view path, int line, std::string_view noFileMessage,
                                             std::string_view noCodeMessage);
    void RunThreadProc(WorkerLaunch& launch);
    // The start both session preparations share: the build, then a
    // standing session; nothing when a session is still to start.
    std::optional<bool> BuildForSession(bool checkBreakpoints);
    bool SessionStands();
    bool AtStatement() { return context_.hosts.image.CurrentPosition().IsStatementStart(); }

    EngineContext& context_;
    DebugSession& session_;
    LuGoPreparation& lu_;
};

} // namespace debugger
