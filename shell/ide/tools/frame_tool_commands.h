// The main frame's tool commands around the build: the listing (.LST), the
// pin-vector file (.SIL), the run window's LCD items and the LCD editors,
// Fill RAM, Download, the Register Breakpoints, Reset Option and Search Symbol
// dialogs, and the check for sources changed outside the editor when the
// application becomes active.
#pragma once

#include <QObject>

#include <string>

namespace shell {

class CommandMap;
class DebuggerToolHooks;
class RunParts;
class ToolCommandsHost;

// The data breakpoint to the debugger's target hook: after the dialog, and
// when the debugger starts a session.
void ApplyRegisterBreaks(DebuggerToolHooks& debugger);

class FrameToolCommands : public QObject {
public:
    // Reads the SIL width and the download setting of the device settings.
    FrameToolCommands(RunParts& run, ToolCommandsHost& host);

    void AddTo(CommandMap& commands);

    // Command 32792: asks for the binary and writes its .SIL beside it.
    void WritePinVectorFile();
    // Command 32825 outside a Lu source window.
    void Download();

private:
    void BuildListing();
    void RunRegisterBreakDialog();
    void OnApplicationActive();

    RunParts& run_;
    ToolCommandsHost& host_;
    int silWidth_ = 0;
    std::string download_;
};

} // namespace shell
