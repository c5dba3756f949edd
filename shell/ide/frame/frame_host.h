// What the main frame asks of the application: its commands at the end of
// the command chain, the recent files of the File menu, the source display
// of the last build, the Lu debug information, the Output bar, a build's stop, and the steps of
// closing that belong to the application.
#pragma once

#include "ide_core/source_display.h"

#include <QString>

#include <optional>
#include <vector>

namespace debugger {
class LuDebugInfo;
}

namespace shell {

class CommandTarget;
class OutputPanes;

class FrameHost : public SourceViewHost {
public:
    virtual CommandTarget& ApplicationCommands() = 0;
    // The recent-file menu entries' texts.
    virtual std::vector<QString> RecentFileTexts() const = 0;
    // Nothing before the assembler is made, nor while a build runs.
    virtual std::optional<SourceContext> SourceDisplayContext() = 0;
    // Null before the panes are made.
    virtual OutputPanes* Output() const = 0;
    // Asks a build on its worker to stop between two statements.
    virtual void StopBuild() = 0;
    // A debugger stop or the build's first message was shown in a source
    // window: the build window, when it still waits for "Ok", takes the
    // keyboard back.
    virtual void ReturnKeyboardToWaitingBuild() = 0;
    // The program's Lu debug information, which the Lu views read.
    virtual debugger::LuDebugInfo& LuInfo() = 0;

    // The save questions; false when the program may not close.
    virtual bool SaveAllModified() = 0;
    virtual void StopFindInFilesThread() = 0;
    virtual void SaveSearchHistories() = 0;
    virtual void CloseAllDocumentWindows() = 0;
    // The frame has closed: the program ends.
    virtual void OnFrameClosed() = 0;
};

} // namespace shell
