// The code of the [PATHS] paths and of the [WAVEMARK] entries.
#include "pathcode/path_code.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "pathcode/command_range_writer.h"
#include "pathcode/debug_info.h"

namespace lubrik {
namespace {

// Marks e0 to e15, one bit each in waveMarkUsed.
constexpr int kWaveMarkCount = 16;

} // namespace

void EmitPathCode()
{
    CompileContext& context = Context();
    if (!context.asmStream || !context.currentCompiler)
        return;
    TextOutput& out = *context.asmStream;
    context.backgroundCommandCount = 0;
    context.backgroundCodeActive = 0;
    // The lists describe this compile only.
    StepIntoLines().clear();
    SpecialCmdLines().clear();
    for (const CPath& path : context.currentCompiler->GetPathList()) {
        out << "@@_" << path.name << ":\n";
        // -1 stands for an unknown page, so the code of a path relies on no page selection left by
        // the path written before it.
        context.currentPage = -1;
        // All bits set for a background path, 0 for another.
        context.backgroundPathActive = (path.flags & CPath::kBackground) ? ~0 : 0;
        WriteReturnToScan(WriteCommandRange(path.first, path.last, LineBookkeeping::WithDebugLists), out);
    }
    // The last path may have been a background one; its setting must not carry over into the
    // dispatch.
    context.backgroundPathActive = 0;
    EmitBackgroundDispatch();
}

int EmitWaveMarkHandlers()
{
    CompileContext& context = Context();
    if (!context.asmStream || !context.currentCompiler)
        return -1;
    TextOutput& out = *context.asmStream;
    for (const CEventEntry& mark : context.currentCompiler->GetWaveMarkList()) {
        out << "@@" << mark.name << ":\n\tClr_LUIO_MARK\n";
        context.currentPage = -1;
        WriteReturnToScan(WriteCommandRange(mark.first, mark.last, LineBookkeeping::LinesOnly), out);
    }
    // Mark e0 is always handled by the template.
    for (int n = 1; n < kWaveMarkCount; ++n)
        if (!(context.waveMarkUsed & (1u << n)))
            out << "@@e" << std::to_string(n) << "\tEQU\t@@SCANKEY1\n";
    context.currentPage = -1;
    return -1;
}

} // namespace lubrik
