// What the editor's documents ask of the rest of the program: the user
// (messages, passwords, a name to save under), the assembler's source file
// list, and the debugger's breakpoint table. Every operation does nothing
// by default, so that tests and runs without windows fill in only what they have.
#pragma once

#include "platform/message_box.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace editor {

// Told the bytes done so far; false asks the work to stop.
using WorkProgress = std::function<bool(uint64_t done)>;
using FileWork = std::function<void(const WorkProgress& progress)>;

class EditorUi {
public:
    virtual ~EditorUi() = default;
    // A message box with the application's caption; a platform::MessageAnswer.
    virtual int Message(std::string_view /*text*/, unsigned style) { return platform::DefaultAnswer(style); }
    // A one-line prompt whose text is not shown; nothing on Cancel.
    virtual std::optional<std::string> AskPassword(std::string_view /*title*/) { return std::nullopt; }
    // The save dialog for any file, starting at `initialPath`; nothing on Cancel.
    virtual std::optional<std::string> AskSaveFileName(std::string_view /*initialPath*/) { return std::nullopt; }
    // Runs the reading of a file of `bytes` bytes; false when the user
    // cancelled it. `work` may run on another thread, so it touches only its
    // own objects; it reports the bytes done and stops once told false. Here
    // it runs at once, to its end.
    virtual bool RunFileWork(std::string_view /*text*/, uint64_t /*bytes*/, const FileWork& work)
    {
        work([](uint64_t) { return true; });
        return true;
    }
};

class AssemblerSources {
public:
    virtual ~AssemblerSources() = default;
    // The file's index in the last build's source file list; -1 when it took
    // no part or nothing was built yet.
    virtual int FindSourceFileIndex(std::string_view /*path*/) { return -1; }
    virtual bool HasBuildInformation() { return false; }
    // lineMap[old line] is the line's new number, 0 when it was deleted.
    virtual void RemapSourceLines(int /*fileIndex*/, std::span<const uint32_t> /*lineMap*/) {}
};

class BreakpointTable {
public:
    virtual ~BreakpointTable() = default;
    // kLineDeleted: the row's line went with an edit; the row goes, and is said at the next check.
    enum LineMode { kSetLine = 0, kSetSavedLine = 1, kClearLine = 2, kRestoreSavedLine = 3, kLineDeleted = 4 };
    // The line of the file's next breakpoint row from `cursor` on (which
    // moves past it) and the row; 0 when none is left.
    virtual int NextBreakpointOfFile(std::string_view /*path*/, int& /*cursor*/, int& /*row*/) { return 0; }
    virtual void ClearBreakpointLinesOfFile(std::string_view /*path*/) {}
    virtual void SetBreakpointLine(int /*line*/, int /*row*/, LineMode /*mode*/) {}
    // A source was edited or reloaded: the table may no longer fit the build's code.
    virtual void RaiseBreakpointsUnbound() {}
};

// The hosts a document set uses; a missing one does nothing.
struct EditorHosts {
    EditorUi* ui = nullptr;
    AssemblerSources* assembler = nullptr;
    BreakpointTable* breakpoints = nullptr;
};

} // namespace editor
