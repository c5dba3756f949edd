// What the tool commands ask of the program beside the run's parts: the
// main window that owns their dialogs and whether its active window is an
// assembly view, the source display and the debugger services through
// which Search Symbol shows its choice, and the check of the editor's
// documents against their files.
#pragma once

#include "ide_core/source_display.h"

#include <optional>

class QWidget;

namespace editor {
class DebuggerServices;
}

namespace shell {

class ToolCommandsHost {
public:
    virtual ~ToolCommandsHost() = default;
    // Null before the frame is made.
    virtual QWidget* MainWindow() const = 0;
    virtual bool AssemblyView() const = 0;
    // Nothing before the assembler is made.
    virtual std::optional<SourceContext> SourceDisplayContext() = 0;
    virtual editor::DebuggerServices& ViewDebuggerServices() = 0;
    // Documents changed on disk are read again, as their users answer.
    virtual void CheckDocumentsChangedOutside() = 0;
};

} // namespace shell
