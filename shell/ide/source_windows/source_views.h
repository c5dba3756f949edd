// What the source windows' views share in the program: the keywords, the
// editor cell the frame measured, the debugger's services (inert until a
// debugger comes; the Lu look-ups read the program's LuDebugInfo), the run's
// parts and the program's side of the views (the caret pane, the title tip,
// the frame's commands and menus). It makes the views of templates 284 (an
// AsmView) and 1522.
#pragma once

#include "ide/source_windows/program_debugger_services.h"

#include "editor/view_environment.h"
#include "editor/view_frame_host.h"

namespace debugger {
class LuDebugInfo;
}

namespace shell {

class EditorDocument;
class RunParts;
class SourceView;
class SourceWindowHost;

class SourceViews : private editor::ViewFrameHost {
public:
    SourceViews(RunParts& run, SourceWindowHost& host, debugger::LuDebugInfo& luInfo);
    SourceViews(const SourceViews&) = delete;
    SourceViews& operator=(const SourceViews&) = delete;

    // A view of the document for a new window; the window takes it.
    SourceView* Create(EditorDocument& document, bool asmView);
    editor::ViewEnvironment& Environment() { return environment_; }
    // What the views' commands and keys ask of the debugger; tests put in
    // their own (null puts the program's back).
    editor::DebuggerServices& Services() const { return *services_; }
    void SetServices(editor::DebuggerServices* services) { services_ = services ? services : &programServices_; }

    // The breakpoint table of the views' toggles and margin glyphs.
    void SetBreakpoints(debugger::BreakpointManager* breakpoints) { debugger_.SetBreakpoints(breakpoints); }

    RunParts& Run() const { return run_; }
    SourceWindowHost& Host() const { return host_; }
    debugger::LuDebugInfo& LuInfo() const { return luInfo_; }
    // A window of `path` is closing: while a build of that file runs, it is
    // asked to stop (the progress window's Stop) and true answers.
    bool BuildHoldsClose(std::string_view path);

private:
    void ShowCaretPosition(int column, int line) override;
    void ShowTitleTip(std::string_view text, int x, int y) override;
    void HideTitleTip() override;
    void RunFrameCommand(int id) override;

    RunParts& run_;
    SourceWindowHost& host_;
    debugger::LuDebugInfo& luInfo_;
    ProgramDebuggerServices programServices_;
    editor::DebuggerServices* services_ = &programServices_;
    ProgramEditDebugger debugger_;
    editor::ViewEnvironment environment_;
};

} // namespace shell
