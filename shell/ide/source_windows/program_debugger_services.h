// The debugger services the source views ask for, from the program's
// IdeDebugger: busy, session, the run state, the cursor commands, the
// current position, the watch lists and the frame's add-to-watch command
// (the key pad stays inert); and the editor's debugger host, whose marked
// lines come from those services and whose symbol tip describes the build's
// symbols.
#pragma once

#include "editor/debugger_services.h"
#include "editor/edit_debugger.h"

#include <functional>

namespace debugger {
class BreakpointManager;
class LuDebugInfo;
}

namespace shell {

class IdeDebugger;
class RunParts;
class SourceWindowHost;

class ProgramDebuggerServices : public editor::DebuggerServices {
public:
    ProgramDebuggerServices(IdeDebugger& debugger, SourceWindowHost& host) : debugger_(debugger), host_(host) {}
    bool Busy() override;
    bool SessionActive() override;
    int RunMode() override;
    void RunToCursor(std::string_view path, int line) override;
    void SetPcToCursor(std::string_view path, int line) override;
    uint32_t CurrentSourcePosition() override;
    void AddWatchExpression(std::string_view name) override;
    void SetWatchItem(uint32_t listAndIndex, std::string_view name, uint32_t address) override;

private:
    IdeDebugger& debugger_;
    SourceWindowHost& host_;
};

class ProgramEditDebugger : public editor::EditDebugger {
public:
    // `services` is asked at each call, so it may be swapped.
    ProgramEditDebugger(RunParts& run, debugger::LuDebugInfo& luInfo,
                        std::function<editor::DebuggerServices&()> services)
        : run_(run), lu_(luInfo), services_(std::move(services))
    {
    }
    editor::MarkedLines GetMarkedLines(int sourceIndex) override
    {
        return editor::GetMarkedLines(services_(), sourceIndex);
    }
    std::string DescribeSymbolAtCursor(std::string_view text, std::string_view path, int line) override;
    // A session stands, no run goes and the stop is on a statement of the
    // script: the Lu statement it stopped at is shown.
    bool StatementFlag() override;
    // The breakpoint table the toggles and glyphs go to; none: nothing can be set.
    void SetBreakpoints(debugger::BreakpointManager* breakpoints) { breakpoints_ = breakpoints; }
    int ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool modified) override;
    int BreakpointGlyph(int slot) override;

    uint32_t AsmLineOfSource(uint32_t line, uint32_t column) override;
    int GetBreakpointSlot(uint32_t asmLine) override;
    void ToggleLuBreakpoint(uint32_t asmLine, uint32_t column, uint32_t line, int& slot) override;
    bool NextLuBreakpoint(uint32_t& column, uint32_t& line) override;
    std::string LuSourcePath() override;

private:
    RunParts& run_;
    debugger::LuDebugInfo& lu_;
    std::function<editor::DebuggerServices&()> services_;
    debugger::BreakpointManager* breakpoints_ = nullptr;
};

} // namespace shell
