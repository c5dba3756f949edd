// The Lu translation an assembly of a Lu source's .ASM needs first.
#include "build/build_commands.h"

#include "assembler/build_driver.h"
#include "binder/wave_host_table.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace shell {

bool BuildCommands::TranslateLuForBuild()
{
    if (project_.projectOpen) {
        AppMessageBox(kCloseProjectForLu);
        return false;
    }
    const std::filesystem::path source = platform::ResolveUserPath(ChangeFileExt(project_.buildTarget, ".LU"));
    AudioConversionFailed() = 0;
    const std::optional<int> errors = lu_.Translate(source);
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

} // namespace shell
