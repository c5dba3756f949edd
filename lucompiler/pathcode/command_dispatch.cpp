#include "pathcode/command_dispatch.h"

#include "compiler/compile_context.h"
#include "generator/family_generator.h"
#include "output/text_output.h"

namespace lubrik {

void DispatchLuCommand(CFamilyGenerator& generator, int kind, std::string_view code)
{
    // The handler writes into the .ASM output itself, so its text lands in
    // order with everything the caller writes.
    if (TextOutput* out = Context().asmStream)
        generator.DispatchCommand(kind, code, *out);
}

long WriteLuCommand(CFamilyGenerator& generator, int kind, std::string_view code, long line)
{
    TextOutput* out = Context().asmStream;
    return out ? generator.WriteCommandAt(kind, code, *out, line) : 0;
}

long AsmLinesWritten()
{
    const TextOutput* out = Context().asmStream;
    return out ? out->LineEnds() : 0;
}

} // namespace lubrik
