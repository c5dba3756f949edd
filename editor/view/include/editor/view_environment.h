// What every editor view shares: the character cell, the overwrite mode,
// the keyword hash, and the hosts that stand for the debugger and the
// frame. The program keeps one; each view holds a reference.
#pragma once

#include "editor/edit_debugger.h"
#include "editor/view_frame_host.h"

namespace editor {

class EditorKeywordHash;

struct CellSize {
    int width = 8;   // pixels of a character
    int height = 16; // pixels of a line
    bool operator==(const CellSize&) const = default;
};

class ViewEnvironment {
public:
    explicit ViewEnvironment(const EditorKeywordHash& keywords, CellSize cell = {}) : cell(cell), keywords_(keywords) {}
    ViewEnvironment(const ViewEnvironment&) = delete;
    ViewEnvironment& operator=(const ViewEnvironment&) = delete;

    CellSize cell;
    bool overwrite = false; // the Insert key toggles it for all views

    const EditorKeywordHash& Keywords() const { return keywords_; }
    EditDebugger& Debugger() const { return *debugger_; }
    ViewFrameHost& Frame() const { return *frame_; }
    // A null host puts back the one that does nothing.
    void SetDebugger(EditDebugger* debugger) { debugger_ = debugger ? debugger : &noDebugger_; }
    void SetFrame(ViewFrameHost* frame) { frame_ = frame ? frame : &noFrame_; }

    // Source views keep a margin for their icons.
    int SourceMarginWidth() const { return cell.height + 4; }

private:
    const EditorKeywordHash& keywords_;
    EditDebugger noDebugger_;
    ViewFrameHost noFrame_;
    EditDebugger* debugger_ = &noDebugger_;
    ViewFrameHost* frame_ = &noFrame_;
};

} // namespace editor
