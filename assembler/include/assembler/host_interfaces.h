// Everything the assembler needs from the program around it. The shell
// implements these; tests install the recording double of
// assembler/testing/recording_host.h.
#pragma once

#include <cstdint>
#include <string_view>

namespace assembler {

class AudioConverter;

enum MessageKind : int { kNote = 0, kWarning = 1, kError = 2 };

// The Build pane.
class AsmMessageSink {
public:
    virtual ~AsmMessageSink() = default;
    // A message with its location (an empty path and line 0 for none).
    virtual void PostLocated(std::string_view path, uint32_t line, std::string_view text,
                             MessageKind kind) = 0;
    // A numbered plain line.
    virtual void PostNumbered(std::string_view text) = 0;
    // A plain line that is no message of its own.
    virtual void PostPlain(std::string_view text) = 0;
    // A build starts: the Build pane and its message list are emptied.
    virtual void ClearBuildOutput() {}
    // A build's messages are all posted: open documents mark their lines.
    virtual void MarkBuildMessages() {}
};

// The build-progress dialog: shown by the build log's start, told the file
// and line being assembled, given the counts at the end (or hidden), and
// polled for Stop between statements. The build may run on a worker thread.
class AsmBuildProgress {
public:
    virtual ~AsmBuildProgress() = default;
    virtual bool StopRequested() = 0;
    virtual void ShowProgress() {}
    virtual void SetProgressFile(std::string_view /*path*/) {}
    virtual void SetProgressLine(uint32_t /*line*/) {}
    virtual void SetProgressCounts(int /*errors*/, int /*warnings*/) {}
    virtual void HideProgress() {}
};

// What the assembler asks of the debugger engine.
class AsmDebuggerHooks {
public:
    virtual ~AsmDebuggerHooks() = default;
    // Before another file than the last one is built.
    virtual void RemoveAllBreakpoints() = 0;
};

class NullDebuggerHooks : public AsmDebuggerHooks {
public:
    void RemoveAllBreakpoints() override {}
};

// The program's message box (its caption is the application's own).
class AsmMessageBox {
public:
    virtual ~AsmMessageBox() = default;
    // `style` takes platform::MessageStyle bits; answers a platform::MessageAnswer.
    virtual int Show(std::string_view text, unsigned style) = 0;
};

// The settings that steer an assembly.
class AsmSettings {
public:
    virtual ~AsmSettings() = default;
    // The device settings' Code_OverWrite check.
    virtual bool OverwriteCheckEnabled() = 0;
    // Code_OverWrite=Warning: overwrites are reported as warnings.
    virtual bool OverwriteReportsWarnings() { return false; }
    // Unattended assembly or translation: the .ERR log is written.
    virtual bool ErrorLogWanted() = 0;
    // The .LST listing is made.
    virtual bool ListingWanted() = 0;
};

struct AsmHost {
    AsmMessageSink* messages = nullptr;
    AsmBuildProgress* progress = nullptr;
    AsmDebuggerHooks* debugger = nullptr;
    AsmSettings* settings = nullptr;
    AsmMessageBox* messageBox = nullptr;
    AudioConverter* audio = nullptr; // the resources of the report step
};

} // namespace assembler
