/*
 * Finds the source behind a code record and shows it in a view. ShowRunStop handles a stop: it
 * looks up the record at the program counter, falls back on the simulator's position if that
 * record has no line, gives the position to the debugger and then shows it. ShowLuStatement gets
 * the first try for a Lu script's program, with ShowSourceLine as the fallback.
 */
#include "ide_core/source_display.h"

#include "assembler/memory_arena.h"
#include "assembler/source_file_list.h"
#include "ide_core/ide_debugger.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>

namespace shell {
namespace {

// The record's source path, or empty when the record names none.
std::string SourcePathOf(const assembler::CodeRecord& record, const assembler::SourceFileList& files)
{
    // The file index is checked against the list before it is used to look up a path.
    if (!record.HasLine() || record.file >= files.Count())
        return {};
    return std::string(files.Path(record.file));
}

} // namespace

bool ShowSourceLine(const assembler::CodeRecord& record, const SourceContext& context)
{
    const std::string path = SourcePathOf(record, context.files);
    if (path.empty())
        return false;
    LineView* view = context.views.ActivateFileView(path);
    if (!view)
        return false;
    view->GoToLine(static_cast<int>(record.line));
    return true;
}

bool ShowLuStatement(const assembler::CodeRecord& record, const SourceContext& context)
{
    const std::string asmPath = SourcePathOf(record, context.files);
    if (asmPath.empty())
        return false;
    // The script is looked for under the assembly file's path with the extension changed to .Lu.
    const std::string luPath = platform::ResolveUserPath(ChangeFileExt(asmPath, ".Lu")).string();
    if (!FileExists(luPath))
        return false;
    debugger::LuLineEntry entry;
    // The lookup function may be unset. It runs before a view is activated, so a line without a
    // statement leaves the windows as they are for the fallback.
    if (!context.sourceOfAsmLine || !context.sourceOfAsmLine(record.line, entry))
        return false;
    LineView* view = context.views.ActivateFileView(luPath);
    if (!view)
        return false;
    // A view of another kind is only activated, and that still counts as shown.
    if (view->IsEditorView()) {
        // Lines found only as inline assembly carry no column.
        view->ShowStatement(static_cast<int>(entry.luLine), static_cast<int>(std::max<std::uint32_t>(entry.startColumn, 1)));
    }
    return true;
}

assembler::CodeRecord* CodeRecordAt(assembler::SimulatorMemory& memory, std::uint32_t address)
{
    // Addresses past the table share this one record, which is cleared at each such call. A caller
    // must copy what it needs before asking again, and marks written to it do not last.
    static assembler::CodeRecord spare;
    if (address < assembler::kCodeTableSize)
        return &memory.codeRecords[address];
    spare.Clear();
    return &spare;
}

bool ShowRunStop(IdeDebugger& debugger, assembler::SimulatorMemory& memory, const SourceContext& context)
{
    if (!debugger.SessionActive() || debugger.RunStarting())
        return false;
    const std::uint32_t stop = debugger.ProgramCounter();
    assembler::CodeRecord* stopRecord = CodeRecordAt(memory, stop);
    // Raises the mark in the table itself, but never lowers a higher one.
    stopRecord->mark = std::max<std::uint8_t>(stopRecord->mark, assembler::kMarkStatementStart);
    // A copy, so the fallback can replace the position without overwriting the table's record.
    assembler::CodeRecord position = *stopRecord;

    if (!position.HasLine()) {
        if (debugger.IceLinkActive()) {
            char text[80];
            std::snprintf(text, sizeof text, "Over the source code range [%x], need reset again", stop);
            AppMessageBox(text);
            debugger.MarkSessionStale();
        } else {
            AppMessageBox(debugger.SimRunErrorText());
        }
        // This record may have no line either; then no source is shown, but the stop still counts
        // as handled.
        position = *CodeRecordAt(memory, debugger.SimulatorProgramCounter());
    } else if (!debugger.IceLinkActive() && debugger.RunErrorPending()) {
        AppMessageBox(debugger.SimRunErrorText());
    }
    // Set after the fallback, so the debugger gets the same position that is shown below.
    debugger.SetCurrentSourcePosition(position);

    // In a Lu script's program a stop at a statement of the script is shown
    // there, whichever window is in front; any other stop in its line.
    if (!debugger.LuScriptProgram() || !ShowLuStatement(position, context))
        ShowSourceLine(position, context);
    return true;
}

} // namespace shell
