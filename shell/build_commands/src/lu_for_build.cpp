// The Lu translation an assembly of a Lu source's .ASM needs first.
#include "build_commands/build_commands.h"

#include "assembler/build_driver.h"
#include "binder/wave_host_table.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace shell {

// Translates the .LU beside the build target on the worker and returns true only when it reports
// zero errors. The build target must already be set, since the script's name is derived from it:
// SONG.ASM gives SONG.LU.
bool BuildCommands::TranslateLuForBuild()
{
    if (project_.projectOpen) {
        AppMessageBox(kCloseProjectForLu);
        return false;
    }
    const std::filesystem::path source = platform::ResolveUserPath(ChangeFileExt(project_.buildTarget, ".LU"));
    // Reset first, so that the checks after the run see only this translation's failure.
    AudioConversionFailed() = 0;
    std::optional<int> errors;
    flags.running = true;
    runner_.Run([&] { errors = lu_.Translate(source); });
    flags.running = false;
    // An earlier build no longer counts as current, so CheckBuildCurrent cannot skip the assembly
    // that follows.
    flags.buildOk = false;
    if (!errors)
        return false;
    if (*errors == 0)
        return true;
    flags.luErrors = true;
    const std::string errorLog = ReplaceFileName(source.string(), assembler::kErrorExtraLog);
    documents_.CloseDocumentsWithPath(errorLog);
    if (AudioConversionFailed())
        documents_.OpenDocument(errorLog);
    flags.buildRan = true;
    lu_.ShowLuBuildMessages(flags.buildOk);
    AppMessageBox("There are " + std::to_string(*errors) + " errors during translation.");
    // No stale code may stay behind for the assembly of the .ASM.
    platform::WriteFileAtomically(std::filesystem::path(source).replace_extension(".ASM"), "");
    return false;
}

void BuildCommands::LuBuild(const std::string& source)
{
    if (flags.running || !HasExtension(source, {".LU"}))
        return;
    if (project_.projectOpen) {
        AppMessageBox(kCloseProjectForLu);
        return;
    }
    documents_.SaveDocumentWithBackup(source);
    // StartAssembly later keeps this target instead of choosing one from the focused document.
    project_.buildTarget = ChangeFileExt(source, ".ASM");
    const std::string errorLog = ReplaceFileName(source, assembler::kErrorExtraLog);
    if (!TranslateLuForBuild()) {
        LeaveDebugMode();
        frame_.RefreshWorkspaceTree();
        return;
    }
    flags.luErrors = false;
    flags.luBuild = true;
    // AskBuildOutOfDate would otherwise translate the script a second time during the assembly;
    // cleared afterwards so that later builds translate again.
    luTranslated_ = true;
    AssembleWithChecksumPass(true);
    luTranslated_ = false;
    documents_.CloseDocumentsWithPath(errorLog);
    if (AudioConversionFailed())
        documents_.OpenDocument(errorLog);
}

} // namespace shell
