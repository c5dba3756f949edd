/*
 * Binds the tool menu's command ids to actions and enabling rules, and carries out the actions
 * that take several steps. The constructor reads two device settings: one gates the pin-vector
 * item, the other decides whether a download does anything. AddTo hands the command map lambdas
 * that hold this object and the debugger by reference, so both must outlive their use. The rules
 * compute their answer when called and so see the run state of that moment. The build and
 * assembler parts can be null, so the actions fetch them afresh and test them before use.
 */
#include "ide/tools/frame_tool_commands.h"

#include "ide/debugging/debug_command_states.h"
#include "ide/tools/register_break_dialog.h"
#include "ide/tools/reset_option_dialog.h"
#include "ide/tools/search_symbol_dialog.h"
#include "ide/tools/tool_commands_host.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "dialogs/file_prompts.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "ide_core/run_state.h"
#include "lcd_editor/lcd_editor.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "project/project_lists.h"
#include "settings/settings_files.h"
#include "tool_commands/pin_vector_file.h"

#include <QGuiApplication>

namespace shell {
namespace {

constexpr int kRunStateDownload = 6;

} // namespace

FrameToolCommands::FrameToolCommands(RunParts& run, ToolCommandsHost& host) : run_(run), host_(host)
{
    // Read once, so a later change to the settings file is not seen by this object. Without an SIL
    // entry the width is 0, which keeps the pin-vector item disabled.
    const platform::IniFile device(DeviceSettingsPath(platform::ProgramFolder()));
    silWidth_ = static_cast<int>(device.ReadInt("INI", "SIL", 0));
    download_ = device.ReadString("INI", "DownLoad", "");
    // Passing this as the context object makes Qt drop the connection when this object is
    // destroyed, so the lambda cannot run on a dead pointer.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            OnApplicationActive();
    });
}

void FrameToolCommands::AddTo(CommandMap& commands)
{
    IdeDebugger& debugger = run_.Debugger();
    // The debugger's enabling rules, and none while a build runs.
    const auto rule = [this](debugger::DebugCommand command) {
        // The command is captured by copy because the returned lambda outlives the call to rule. A
        // running build clears the enabled flag but leaves the check mark as the debugger's rule
        // gave it.
        return [this, command] {
            const CommandState state = DebugCommandStateOf(command, run_, host_.AssemblyView());
            return CommandState{state.enabled && !run_.BuildRunning(), state.checked};
        };
    };
    commands.Add(ID_LST_FILE, [this] { BuildListing(); }, rule(debugger::DebugCommand::ListingOutput));
    commands.Add(ID_GENERATE_SIL, [this] { WritePinVectorFile(); },
                 [this] { return CommandState{silWidth_ != 0 && !run_.Debugger().Busy(), false}; });
    commands.Add(ID_VIEW_LCD, [&debugger] { debugger.ToggleRunWindow(); },
                 [&debugger] { return CommandState{true, debugger.RunWindowVisible()}; });
    commands.Add(ID_LCD_DISABLE, [&debugger] { debugger.ResetRunWindowLayout(); },
                 [&debugger] { return CommandState{true, debugger.LcdSimulatorOff()}; });
    // Items without an action: enabled and unchecked.
    for (int id : {ID_LCD_REFRESH_250MS, ID_LCD_REFRESH_AT_STOP, ID_DUAL_CPU_0, ID_DUAL_CPU_1})
        commands.Add(id, [] {}, [] { return CommandState{true, false}; });
    commands.Add(ID_LCD_EDIT, [this] { views::RunLcdEditor(host_.MainWindow(), CurrentProject().buildTarget); });
    commands.Add(ID_BMP_EDIT, [this] { views::RunLcdBmpEditor(host_.MainWindow(), CurrentProject().buildTarget); });
    commands.Add(ID_FILL_RAM, [&debugger] { debugger.FillRamCommand(); }, rule(debugger::DebugCommand::FillRam));
    commands.Add(ID_REGISTER_BREAK, [this] { RunRegisterBreakDialog(); }, rule(debugger::DebugCommand::RamBreak));
    commands.Add(ID_RESET_OPTION, [this] { RunResetOptionDialog(host_.MainWindow()); });
    // The symbol table belongs to the build while one runs.
    commands.Add(ID_SEARCH_SYMBOL, [this] { RunSearchSymbolDialog(run_, host_, 0); },
                 rule(debugger::DebugCommand::SearchLabel));
    // An idle program with no project but an assembly view in front gets the item enabled; an open
    // project with a build running does not. The download setting plays no part here, so an
    // enabled item can still do nothing.
    commands.Add(ID_DOWNLOAD, [this] { Download(); }, [this] {
        const bool projectOpen = CurrentProject().projectOpen;
        const bool free = !run_.Debugger().Busy() && !run_.BuildRunning();
        return CommandState{free && (projectOpen || host_.AssemblyView()), false};
    });
}

void FrameToolCommands::BuildListing()
{
    BuildCommands* build = run_.Build();
    AssemblerSession* assembler = run_.Assembler();
    if (!build || !assembler)
        return;
    // The request for a listing spans just this one call and is withdrawn as soon as BuildListing
    // returns, so it does not carry over to later builds.
    assembler->SetListingWanted(true);
    build->BuildListing();
    assembler->SetListingWanted(false);
}

void FrameToolCommands::WritePinVectorFile()
{
    FileDialogRequest request;
    request.title = "Open .TM9 / .BIN";
    request.filter = "Binary (*.bin,*.tm9)|*.bin;*.tm9|All (*.*)|*.*||";
    // With a build part the prompt starts at the active binary; without one it opens with no
    // folder or name suggested.
    if (BuildCommands* build = run_.Build()) {
        const std::string image = build->GetActiveBinPath();
        request.initialFolder = std::filesystem::path(image).parent_path().string();
        request.fileName = image;
    }
    const std::optional<std::string> chosen = RunFileDialogRequest(request);
    if (!chosen)
        return;
    const std::optional<std::string> image = platform::ReadRegularFile(*chosen);
    if (!image)
        return;
    const std::filesystem::path folder = platform::ProgramFolder();
    // The template is optional: when it cannot be read, the empty optional goes to
    // RenderPinVectorFile and the file is still written.
    const std::optional<std::string> header =
        platform::ReadRegularFile(platform::ResolveUserPath(kPinVectorTemplate, folder));
    // The output takes the chosen file's path with a new extension, so demo.bin gives demo.SIL in
    // the same folder.
    const std::string output = ChangeFileExt(*chosen, ".SIL");
    std::string error;
    // Whether the image is treated as .TM9 depends on its extension, not its contents. A failed
    // write is reported to the user, while a cancelled prompt or an unreadable binary ends the
    // command silently.
    if (!platform::WriteFileAtomically(output, RenderPinVectorFile(silWidth_, *image, HasExtension(*chosen, {".TM9"}), header),
                                       &error))
        AppMessageBox("Failed to write " + output + ": " + error);
}

void FrameToolCommands::Download()
{
    // The setting serves here just as a switch; its text is not run. In the test below " tool"
    // gives position 0 and stops, "tool -x" gives 4 and goes on, and text without white space
    // gives npos, which also goes on.
    if (download_.empty())
        return;
    // A setting that begins with white space names no tool.
    if (download_.find_first_of(" \t\n") == 0)
        return;
    SetRunState(kRunStateDownload);
    BuildCommands* build = run_.Build();
    if (!build || !build->BuildBeforeDebug())
        return;
    // Reached only after BuildBeforeDebug has returned true, so a failed build starts no session.
    run_.Debugger().StartSessionThread();
}

void FrameToolCommands::RunRegisterBreakDialog()
{
    RegisterBreakDialog dialog(host_.MainWindow(), CurrentRegisterBreaks(), kRamOnlySpaceFilter);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RegisterBreakSettings& settings = CurrentRegisterBreaks();
    settings = dialog.Result();
    // Must follow the assignment, which overwrites the whole structure and would discard a flag
    // set earlier.
    settings.changed = true;
    ApplyRegisterBreaks(run_.Debugger());
}

// Takes the break from the current settings rather than from a parameter, so a caller has to store
// new settings before calling.
void ApplyRegisterBreaks(DebuggerToolHooks& debugger)
{
    const RegisterBreakCode code = RegisterBreakCodeOf(CurrentRegisterBreaks());
    debugger.SetRegisterBreak(code.code, code.high, code.low);
}

void FrameToolCommands::OnApplicationActive()
{
    // Activation can arrive before the main window exists. One that comes while the debugger is
    // busy is dropped, not queued, so the check waits for the next activation.
    if (host_.MainWindow() && !run_.Debugger().Busy())
        host_.CheckDocumentsChangedOutside();
}

} // namespace shell
