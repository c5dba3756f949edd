/*
 * Handles the commands of a script window: saving, building, starting a debug session, moving to
 * the cursor and inserting audio files. Builds save the script first when needed, compile it by
 * its path and, on success, load the .DBG file beside it. The cursor commands use that loaded
 * information to turn a script position into a line of the .Asm file, which is what the debugger
 * is asked for. Ids not handled here go to SourceView.
 */
#include "ide/source_windows/lumo_view.h"

#include "ide/documents/editor_document.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/source_windows/source_views.h"
#include "ide/source_windows/source_window_host.h"

#include "audio_file_chooser.h"

#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"
#include "editor/cmedit_view.h"
#include "editor/debugger_services.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/ide_notification.h"
#include "ide_core/run_parts.h"
#include "ide_core/run_state.h"
#include "lu_debug_info/lu_debug_info.h"
#include "lu_project/files_section.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/regular_file.h"

#include <QPointer>

namespace shell {
namespace {

// The run state of a stopped target, from which the PC may not move.
constexpr int kRunStateNoPcChange = 5;
constexpr int kRunStateDownload = 6;

// Sends IDN_DOCUMENT_OPENED; the save command, LuBuild and the audio insertion all end with it.
void PostDocumentSaved() { FrameNotifyChannel().Post(IdeNotification{IDN_DOCUMENT_OPENED, 0, 0, {}}); }

// `text`'s lines (split at carriage returns) go in before the 0-based `line`.
void InsertLines(editor::CMEditDoc& document, int line, std::string_view text)
{
    editor::CMEditDoc::EditGroup group(document);
    bool atEnd = line >= document.LineCount();
    if (atEnd) {
        line = document.LineCount() - 1;
        document.SplitLine({line, static_cast<int>(document.LineText(line).size())});
        ++line;
    }
    // For "a\rb\r" the passes insert "a" and "b", then start and end both equal the size and the
    // loop breaks, so the final carriage return adds no blank line. "a\rb" gives the same two
    // lines. An empty line in the middle is kept.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\r', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end == text.size() && start == end)
            break; // the text's last line end
        const std::string_view part = text.substr(start, end - start);
        document.InsertText({line, 0}, part);
        // The part was put in front of the line's old text, and this split pushes that text down:
        // "X" becomes "aX", then "a" and "X". The next part goes before "X" again.
        document.SplitLine({line, static_cast<int>(part.size())});
        ++line;
        start = end + 1;
    }
    // At the end the last split left an empty line behind the text.
    if (atEnd && document.LineCount() > 1)
        document.JoinLine(line - 1);
}

} // namespace

LumoView::LumoView(EditorDocument& document, SourceViews& views)
    : SourceView(document, views.Environment(), false), views_(views)
{
}

std::string LumoView::PathName() { return Core().Document().PathName(); }

bool LumoView::Save() { return Core().Document().DoFileSave(); }

bool LumoView::OnCommand(int id)
{
    switch (id) {
    case ID_LUMO_FORMAT:
    case ID_BUILD:
        LuBuild();
        return true;
    case ID_FILE_SAVE:
        Save();
        PostDocumentSaved();
        return true;
    case ID_FILE_SAVE_AS:
        // The constructor takes an EditorDocument, which makes the downcast valid. A cancelled or
        // failed Save As builds nothing, yet the command counts as handled.
        if (static_cast<EditorDocument&>(Document()).SaveAs())
            LuBuild();
        return true;
    case ID_FAST_SAVE:
        // Another extension is neither saved nor checked, but the command still ends here.
        if (HasExtension(PathName(), {".LU"})) {
            if (Core().Document().IsModified())
                Save();
            views_.Host().CheckDocumentsChangedOutside();
        }
        return true;
    case ID_LU_SAVE_AND_COMPILE:
        if (Save())
            LuBuild();
        return true;
    case ID_DOWNLOAD:
        SetRunState(kRunStateDownload);
        Save();
        CheckLuDebuggerIni();
        return true;
    case ID_DEBUG_RESET:
        CheckLuDebuggerIni();
        return true;
    case ID_TOGGLE_BREAKPOINT:
        Apply([](editor::CMEditView& core) { core.ToggleBreakpoint(); });
        return true;
    case ID_RUN_TO_CURSOR:
    case ID_PC_TO_CURSOR:
        CursorCommand(id == ID_RUN_TO_CURSOR);
        return true;
    case ID_ADD_AUDIO_FILES:
        AddAudioFiles();
        return true;
    default:
        return SourceView::OnCommand(id);
    }
}

std::optional<CommandState> LumoView::UpdateCommand(int id)
{
    const BuildCommands* build = views_.Run().Build();
    // Both a busy debugger and a running build block the commands below; fast save alone among the
    // cases here stays enabled throughout.
    const bool idle = !views_.Run().Debugger().Busy() && !views_.Run().BuildRunning();
    const bool built = build && build->flags.buildOk;
    switch (id) {
    case ID_FAST_SAVE:
        return CommandState{true, false};
    case ID_RUN_TO_CURSOR:
        return CommandState{idle && built, false};
    case ID_PC_TO_CURSOR:
        return CommandState{idle && built && RunState() != kRunStateNoPcChange, false};
    case ID_LUMO_FORMAT:
    case ID_BUILD:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_LU_SAVE_AND_COMPILE:
    case ID_DOWNLOAD:
    case ID_DEBUG_RESET:
    case ID_TOGGLE_BREAKPOINT:
    case ID_ADD_AUDIO_FILES:
    // These two get only their state here; OnCommand has no case for them and passes them to the
    // base class.
    case ID_DEBUG_GO:
    case ID_PRODUCTION_TEST:
        return CommandState{idle, false};
    default:
        return SourceView::UpdateCommand(id);
    }
}

bool LumoView::BuildHoldsClose() { return views_.BuildHoldsClose(Document().PathName()); }

void LumoView::LuBuild()
{
    // Unnamed scripts are named first; a refused save builds nothing. An
    // unchanged script is left as it is on disk.
    editor::CMEditDoc& document = Core().Document();
    if ((document.PathName().empty() || document.IsModified()) && !Save())
        return;
    const std::string path = PathName();
    BuildCommands* build = views_.Run().Build();
    // A message of the build runs an event loop, in which this window may
    // close once the worker has ended: after the build only `self` tells.
    QPointer<LumoView> self(this);
    if (build && HasExtension(path, {".LU"})) {
        // The reference is copied out of the member because this view may be gone when LuBuild
        // returns; `views` and the local path remain usable.
        SourceViews& views = views_;
        build->LuBuild(path);
        // Debug information is loaded only after a successful build. For main.lu that is main.DBG
        // in the same folder, and an error in its variables is shown to the user.
        if (build->flags.buildOk) {
            views.LuInfo().Load(ChangeFileExt(path, ".DBG"));
            if (const std::string& error = views.LuInfo().VariablesError(); !error.empty())
                AppMessageBox(error);
        }
    }
    if (self)
        PostDocumentSaved();
}

void LumoView::CheckLuDebuggerIni()
{
    if (views_.LuInfo().IniFileExists())
        views_.Run().Debugger().StartDebugSession();
    else
        AppMessageBox("The Lu Debugger ini file dose not exist!");
}

void LumoView::CursorCommand(bool run)
{
    const editor::CellPosition caret = Core().Caret();
    const std::uint32_t asmLine = views_.LuInfo().AsmLineOfSource(static_cast<std::uint32_t>(caret.line + 1),
                                                                static_cast<std::uint32_t>(caret.column + 1));
    if (asmLine == 0) {
        AppMessageBox(run ? "Can't run to here !!!" : "Can't change PC to here !!!");
        return;
    }
    const std::string path = PathName();
    if (path.empty())
        return;
    // The same requests as an assembly window's, on the .Asm line.
    const std::string asmFile = ChangeFileExt(path, ".Asm");
    editor::DebuggerServices& debugger = views_.Services();
    if (run)
        debugger.RunToCursor(asmFile, static_cast<int>(asmLine));
    else
        debugger.SetPcToCursor(asmFile, static_cast<int>(asmLine));
}

void LumoView::AddAudioFiles()
{
    // The section is looked up in the file on disk but the lines go into the open document; saving
    // first makes the line numbers of both agree.
    if (!Save())
        return;
    const std::string path = PathName();
    const std::string chosen = AudioFileChooser(path).Run(this);
    // Only the latest insertion is remembered: the same choice twice running is inserted once, but
    // it goes in again after a different one.
    if (!chosen.empty() && chosen != lastInserted_) {
        const std::optional<std::string> script = platform::ReadRegularFile(path);
        FilesSectionLine place = FindFilesSectionLine(script.value_or(std::string()));
        // Section lines count from 1, so 0 can stand for "not found". The user is told, and the
        // text then goes in at the top of the script.
        if (place.line == 0) {
            AppMessageBox(kNoFilesSectionMessage);
            place.line = 1;
        }
        editor::CMEditDoc& document = Core().Document();
        InsertLines(document, place.line - 1, AudioFilesInsertion(place, chosen));
        lastInserted_ = chosen;
        Save();
    }
    PostDocumentSaved();
}

} // namespace shell
