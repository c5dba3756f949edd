// What the breakpoint manager asks of the rest of the program: the target
// that places breakpoints (the ICE or the Lu emulator), the build's source
// file list, and the editor documents and disassembly view that show them.
// Each default answers as a program without a target or windows does.
#pragma once

#include <string_view>

namespace debugger {

class BreakpointTarget {
public:
    virtual ~BreakpointTarget() = default;
    // Places a breakpoint on the first statement of the line: the target's
    // slot (1 or more), 0 when the line cannot take one, -1 when the target
    // has no slot left.
    virtual int PlaceBreakpointAtLine(int /*sourceFile*/, int /*line*/) { return 0; }
    virtual void ClearBreakpointAtLine(int /*sourceFile*/, int /*line*/) {}
    // On: every user breakpoint of the target is cleared while the rows are placed again.
    virtual void SuspendBreakpoints(bool /*on*/) {}
    // Whether the line has a statement that could take a breakpoint; asks
    // only the build, so it may be asked while a run drives the target.
    virtual bool HasStatementAtLine(int /*sourceFile*/, int /*line*/) { return false; }
    // Whether the target's runs report the stops at a slot, so that a count
    // trigger can resume until its count-th hit.
    virtual bool CountsBreakHits() { return false; }
};

class BreakpointDisplay {
public:
    virtual ~BreakpointDisplay() = default;
    // The source file's index in the last build, or -1.
    virtual int FindSourceFileIndex(std::string_view /*path*/) { return -1; }
    // The editor documents mark their breakpoint lines again: the document
    // of one row's file, or every one for -1. Any thread: queued to the GUI.
    virtual void MarkBreakpointsInDocs(int /*row*/) {}
    // GUI thread.
    virtual void RepaintDisassembly() {}
};

} // namespace debugger
