#include "pathcode/command_range_writer.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "pathcode/command_dispatch.h"
#include "pathcode/debug_info.h"

namespace lubrik {
namespace {

constexpr int kEndKind = 7;
constexpr int kJumpKind = 19;

} // namespace

int WriteCommandRange(int first, int last, LineBookkeeping bookkeeping)
{
    CompileContext& context = Context();
    CommandList& commands = context.currentCompiler->GetCommandList();
    int lastKind = 0;
    long line = 0; // where the next command's code begins; 0 until the output is asked
    for (int number = std::max(first, 1); number <= last && number <= static_cast<int>(commands.size()); ++number) {
        // A handler may add records to the command list, which moves none.
        const std::string_view code = commands[number - 1].code;
        const int kind = KindOf(code);
        lastKind = kind;
        if (kind == 0)
            continue;
        if (line == 0)
            line = AsmLinesWritten() + 1;
        int recorded = static_cast<int>(line);
        const long written =
            context.generatorInterface ? WriteLuCommand(*context.generatorInterface, kind, code, line) : 0;
        if (bookkeeping == LineBookkeeping::WithDebugLists) {
            // The code of a continued line begins one line further on.
            if (context.command.continuedLine)
                ++recorded;
            RecordDebugListLine(kind, line);
        }
        context.command.continuedLine = false;
        context.command.switchCommandWritten = false;
        commands[number - 1].asmLine = recorded;
        line = written < 0 ? 0 : line + written;
    }
    return lastKind;
}

void WriteReturnToScan(int lastKind, TextOutput& out)
{
    if (lastKind != kEndKind && lastKind != kJumpKind)
        out << "\tJMP\t@@SCANKEY1\n";
}

} // namespace lubrik
