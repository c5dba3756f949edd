// The program's breakpoints: the documents' breakpoint table, the editor's
// toggles and glyphs (through the source views), the build's file numbers,
// the assembler's remove-all, and the Breakpoints ... and Remove All
// Breakpoints commands; the debugger's target places them. GUI thread; the
// assembler's remove-all comes from the build worker and is handed over.
#pragma once

#include "assembler/host_interfaces.h"
#include "build_commands/build_hosts.h"
#include "editor/editor_hosts.h"
#include "breakpoints/breakpoint_manager.h"

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace editor {
class DocumentSet;
}

namespace shell {

class AssemblerSession;
class CommandMap;

class ProgramBreakpoints : public QObject,
                           public editor::BreakpointTable,
                           public debugger::BreakpointDisplay,
                           public assembler::AsmDebuggerHooks,
                           public BuildBreakpoints {
public:
    // Everything given outlives the object.
    ProgramBreakpoints(AssemblerSession& assembler, editor::DocumentSet& documents, debugger::LuDebugInfo& luInfo);
    ~ProgramBreakpoints() override;

    // The build's source file list; until it is given no file is in a build.
    void SetSources(editor::AssemblerSources* sources) { sources_ = sources; }
    debugger::BreakpointManager& Manager() { return manager_; }

    // Alt+F9 and Ctrl+Shift+F9: enabled while the debugger is idle.
    // `gotoLine` goes to a file's line after "Edit Code".
    void AddTo(CommandMap& commands, std::function<QWidget*()> parent, std::function<bool()> busy,
               std::function<void(const std::string&, int)> gotoLine);
    void OpenBreakpointsDialog(QWidget* parent);
    void RemoveAll();

    // editor::BreakpointTable
    int NextBreakpointOfFile(std::string_view path, int& cursor, int& row) override;
    void ClearBreakpointLinesOfFile(std::string_view path) override;
    void SetBreakpointLine(int line, int row, LineMode mode) override;
    void RaiseBreakpointsUnbound() override;

    // debugger::BreakpointDisplay
    int FindSourceFileIndex(std::string_view path) override;
    void MarkBreakpointsInDocs(int row) override;
    void RepaintDisassembly() override;
    // What RepaintDisassembly repaints.
    void SetDisassemblyRepaint(std::function<void()> repaint) { repaintDisassembly_ = std::move(repaint); }

    // assembler::AsmDebuggerHooks: another file than the last is being built.
    void RemoveAllBreakpoints() override;

    // BuildBreakpoints
    void UpdateBreakpointFiles(bool buildSucceeded) override;

private:
    AssemblerSession& assembler_;
    editor::DocumentSet& documents_;
    editor::AssemblerSources* sources_ = nullptr;
    debugger::LuDebugInfo& luInfo_;
    debugger::BreakpointManager manager_;
    std::function<void(const std::string&, int)> gotoLine_;
    std::function<void()> repaintDisassembly_;
};

} // namespace shell
