#include "pathcode/command_dispatch.h"

#include "compiler/compile_context.h"
#include "output/line_counting_output.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {

void DispatchLuCommand(CFamilyGenerator& generator, int kind, std::string_view code)
{
    TextOutput* out = Context().asmStream;
    auto* tq40k = dynamic_cast<CTQ40K*>(&generator);
    if (!out || !tq40k || code.empty())
        return;
    // The handler writes into the .ASM output itself, so its text lands in
    // order with everything the caller writes.
    if (CTQ40K::HandlerTable::Handler handler = tq40k->Handlers().At(kind))
        (tq40k->*handler)(code, *out);
}

long AsmLinesWritten()
{
    const auto* counter = dynamic_cast<const LineCountingOutput*>(Context().asmStream);
    return counter ? counter->LineEnds() : 0;
}

} // namespace lubrik
