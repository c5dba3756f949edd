/*
 * Copies the core source into the output. Without a [CORE] file the device's template is taken
 * from the program folder; a named file is sought against the script's folder first, then the
 * program folder. A file that cannot be opened is reported and nothing is written.
 */
#include "files/core_source.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "files/file_checks.h"
#include "output/text_output.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace lubrik {

int InsertCoreSource(TextOutput& out)
{
    CompileContext& context = Context();
    const CCompiler& compiler = *context.currentCompiler;
    const std::string& programFolder = compiler.ProgramFolder();
    std::string& core = context.coreFileText;
    std::filesystem::path path;
    if (core.empty()) {
        path = platform::ResolveUserPath(compiler.LumoCode(), programFolder);
        if (!CanOpenFile(path)) {
            ReportCompileError(0, "error LU0131: The file \"" + programFolder + compiler.LumoCode() +
                                      "\" defined in [core] section does not exist.");
            return 0;
        }
    } else if (CanOpenFile(ResolveScriptPath(core))) {
        path = ResolveScriptPath(core);
    } else if (std::filesystem::path inProgramFolder = platform::ResolveUserPath(core, programFolder);
               CanOpenFile(inProgramFolder)) {
        // The stored name is changed as well, so later readers of the context see the file that
        // was found; the folder text is joined without adding a separator.
        core = programFolder + core;
        path = inProgramFolder;
    } else {
        ReportCompileError(0, "The file " + core + " not be found");
        return 0;
    }
    out << platform::ReadRegularFile(path).value_or(std::string()) << "\n\n";
    return 1;
}

} // namespace lubrik
