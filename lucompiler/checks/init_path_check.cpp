/*
 * Checks the paths once their commands are encoded: INIT must exist, each path needs a command,
 * and background paths must not hold certain kinds. The index of the 4MS path goes into the shared
 * command state on the way, but a missing INIT ends the check before that.
 */
#include "checks/init_path_check.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"

#include <algorithm>

namespace lubrik {
namespace {

// STOP, STOP_P, a background voice and TAIL end or replace the foreground.
bool IsForegroundOnlyKind(int kind)
{
    return kind == 11 || kind == 14 || kind == 16 || kind == 29;
}

} // namespace

void CheckInitPath()
{
    CompileContext& context = Context();
    CCompiler& compiler = *context.currentCompiler;
    if (compiler.FindPath("INIT") <= 0) {
        ReportCompileError(0, "error LU0122: Undefined \"init:\" path.");
        return;
    }
    // A path that is not found is stored as 0.
    context.command.fourMsPathIndex = std::max(compiler.FindPath("4MS"), 0);

    const CommandList& commands = compiler.GetCommandList();
    for (const CPath& path : compiler.GetPathList()) {
        if (path.first > path.last) {
            ReportCompileError(path.line, "error LU0123: Expect command in path \"" + path.name + "\".");
            continue;
        }
        if (!(path.flags & CPath::kBackground))
            continue;
        for (int i = path.first; i <= path.last; ++i) {
            // The kind is the code's first byte, so a command without code passes. The break
            // leaves one such report per path.
            const std::string_view code = commands[i - 1].code;
            if (!code.empty() && IsForegroundOnlyKind(static_cast<unsigned char>(code[0]))) {
                ReportCompileError(path.line, "error LU0124: \"" + std::string(commands[i - 1].text) +
                                                  "\" cannot be used in background path.");
                break;
            }
        }
    }
}

} // namespace lubrik
