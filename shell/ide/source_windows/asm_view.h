// AsmView: the view of assembly source windows. The source view with the
// commands that tie a line to the debugger (breakpoint, Run and PC to
// Cursor, Add to Watch, Go to Definition), the right-click menu that offers
// them, the assembly of the open file, its binary display, the path tip
// and the Code Generator. Keys go to the simulated key pad first; typed
// characters go in only while the debugger is idle and the typing guard
// lets them.
#pragma once

#include "ide/source_windows/source_view.h"

#include "asm_view/asm_context_menu.h"
#include "commands/command_target.h"

#include <optional>

namespace editor {
class DebuggerServices;
}

namespace shell {

class SourceViews;

class AsmView : public SourceView {
public:
    AsmView(EditorDocument& document, SourceViews& views);

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

protected:
    bool LetTypedTextIn() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    editor::DebuggerServices& Debugger() const;
    std::string Path() const;
    int CaretLine() const; // 1-based
    bool BuildOk() const;
    // The word under a point of the viewport.
    std::string WordAt(const QPoint& point) const;

    void RegisterCommands();
    void Assemble();
    void DisplayByBinaryFormat();
    void RunCodeGenerator();

    SourceViews& views_;
    EditorDocument& document_;
    CommandMap commands_;
    // What the last right-click found under the pointer.
    std::optional<InspectedSymbol> inspected_;
};

} // namespace shell
