/*
 * Resolves a macro file's path, reports a file that cannot be opened on the current line, and
 * passes others to the host's load callback if one is set.
 */
#include "sections/macro_files_section.h"

#include "compiler/compile_context.h"
#include "files/file_checks.h"
#include "module/host_callbacks.h"

namespace lubrik {

void ParseMacroFilesLine(std::string_view path)
{
    std::filesystem::path file = ResolveScriptPath(path);
    if (!CanOpenFile(file)) {
        ReportCompileError(Context().currentLine, "The file not be found");
        return;
    }
    if (LuLoadMacroFile load = HostCallbackSlots().loadMacroFile)
        load(file.c_str());
}

} // namespace lubrik
