// The per-file loop: one source file, statement after statement, each
// under a recovery point so that an error ends only its own statement.
#include "assembler/statements.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/message_log.h"
#include "platform/regular_file.h"

#include <optional>
#include <string>

namespace assembler {

namespace {

// A missing source stops the assembly: at the top level, or at the
// including statement. The build window names a missing main file, as no
// statement of it ever will.
void ReportSourceNotFound(AsmState& state, const std::filesystem::path& path)
{
    if (state.diag.recoveryDepth < 0) {
        ShowProgressFile(state, path);
        AsmErrorPrintf(state, "Source File %s not found", {path.string()});
        MarkFatal(state);
    } else {
        ReportFatalNoUnwind(state, File_Null);
    }
}

bool CancelRequested(AsmState& state)
{
    if (!state.host.progress || !state.host.progress->StopRequested())
        return false;
    if (state.build.startedByBuildCommand)
        AsmPrintf(state, "Tool execution canceled by user.");
    state.build.outputsBlocked = true;
    MarkFatal(state);
    return true;
}

void RunStatements(AsmState& state)
{
    DiagnosticState& diag = state.diag;
    while (!diag.stopBuild) {
        RunAtRecoveryPoint(state, [&] {
            while (!diag.stopBuild) {
                if (CancelRequested(state))
                    return;
                diag.errorInStatement = false;
                state.statements.handler(state);
            }
        });
    }
}

} // namespace

void AssembleEnteredFile(AsmState& state)
{
    DiagnosticState& diag = state.diag;
    const size_t framesOutside = state.input.frames.size() - 1;
    RunStatements(state);
    // A fatal stop may leave macro or text frames above the file's frame.
    while (state.input.frames.size() > framesOutside)
        EndFrame(state);
    diag.stopBuild = diag.stopFile;
    if (!diag.stopBuild) {
        diag.savedContext = 0;
        if (state.statements.hooks.endOfFile)
            state.statements.hooks.endOfFile(state);
        state.token.SetEndOfLine(kEndOfLineChar);
        return;
    }
    // The stop travels up through every including statement to the main file.
    if (diag.recoveryDepth >= 0)
        throw StatementUnwind{kFatalFileUnwind};
}

void CountFileOpening(AsmState& state)
{
    if (state.diag.recoveryDepth + 1 >= kMaxFileDepth)
        RaiseAsmError(state, Over_Stack);
    // The main file is opened outside every statement.
    if (state.diag.recoveryDepth < 0)
        return;
    if (++state.input.includedFileOpenings > kMaxIncludedFileOpenings)
        ReportFatalText(state, "too many included files: a build opens at most " +
                                   std::to_string(kMaxIncludedFileOpenings) + ", stopping compilation.");
}

void AssembleFile(AsmState& state, const std::filesystem::path& path)
{
    CountFileOpening(state);
    std::optional<platform::LargeFileBytes> text = platform::ReadLargeRegularFile(path);
    if (!text) {
        ReportSourceNotFound(state, path);
        return;
    }
    state.syntax.symbols.ExpectSourceBytes(text->size());
    const auto index = static_cast<uint16_t>(state.sourceFiles.Add(path.string()));
    const std::filesystem::path outerFolder = state.statements.currentFolder;
    state.statements.currentFolder = path.parent_path();
    struct RestoreFolder {
        AsmState& state;
        std::filesystem::path folder;
        ~RestoreFolder() { state.statements.currentFolder = folder; }
    } restore{state, outerFolder};
    const std::filesystem::path outerFile = state.statements.progressFile;
    ShowProgressFile(state, path);
    PushFileFrame(state, kFrameSource, std::move(*text), index);
    AssembleEnteredFile(state);
    // Back in the including file (a fatal stop unwinds past this).
    if (!outerFile.empty())
        ShowProgressFile(state, outerFile);
}

void ShowProgressFile(AsmState& state, const std::filesystem::path& path)
{
    state.statements.progressFile = path;
    if (state.host.progress)
        state.host.progress->SetProgressFile(path.string());
}

void ShowProgressLine(AsmState& state, uint32_t line)
{
    uint32_t& shown = state.statements.progressLine;
    const uint32_t distance = line > shown ? line - shown : shown - line;
    if (distance < 500)
        return;
    shown = line;
    if (state.host.progress)
        state.host.progress->SetProgressLine(line);
}

} // namespace assembler
