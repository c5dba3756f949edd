// Commands whose text follows from their code and the background flags
// alone: written once aside and copied wherever the same code is written
// again in the same state, with its line ends known.
#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "pathcode/captured_text.h"
#include "tm3x/tm3x_generator.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lubrik {
namespace {

// Kinds whose handlers mark no jump target, number no label and write no
// other command: input state 1, jumps 2 and 19, variables 3, 17 and 28,
// delay 6, END 7, background start 8, voices 9 and 13, settings 15, stops
// 11, 14, 24 and 25, label 18, port output 20, TAIL 29, [ASM] call 30.
constexpr uint64_t kCopiedKinds = 1ull << 1 | 1ull << 2 | 1ull << 3 | 1ull << 6 | 1ull << 7 | 1ull << 8 |
                                  1ull << 9 | 1ull << 11 | 1ull << 13 | 1ull << 14 | 1ull << 15 | 1ull << 17 |
                                  1ull << 18 | 1ull << 19 | 1ull << 20 | 1ull << 24 | 1ull << 25 | 1ull << 28 |
                                  1ull << 29 | 1ull << 30;

bool IsCopiedKind(int kind)
{
    return kind >= 0 && kind < 64 && (kCopiedKinds >> kind & 1) != 0;
}

constexpr int kOutputStateCallKind = 31;

} // namespace

bool Tm3xGenerator::CallTextFollowsFromCode(std::string_view code) const
{
    const int state = FindOutputState(Operand(code));
    if (state == 0)
        return false;
    const COutputState& called = (*outputStates)[state - 1];
    for (int number = std::max(called.first, 1); number <= called.last && number <= static_cast<int>(commands->size());
         ++number) {
        const int kind = Kind((*commands)[number - 1].code);
        if (kind != 0 && !IsCopiedKind(kind))
            return false;
    }
    return true;
}

long Tm3xGenerator::WriteCommand(int kind, std::string_view code, TextOutput& out)
{
    if (!IsCopiedKind(kind) && kind != kOutputStateCallKind) {
        handlers.Run(*this, kind, code, out);
        return -1;
    }
    CompileContext& context = Context();
    const WritingState state{PackedPair(context.backgroundPathActive, context.backgroundCodeActive),
                             PackedPair(context.backgroundVoiceFlag, 0)};
    bool write = false;
    CommandTextMemo<KeptText>::Entry* const entry = commandTexts.Find(code, state, write);
    if (!entry) {
        handlers.Run(*this, kind, code, out);
        return -1;
    }
    KeptText& kept = entry->text;
    if (write) {
        kept.handlerWrites = kind == kOutputStateCallKind && !CallTextFollowsFromCode(code);
        if (!kept.handlerWrites) {
            const int page = std::exchange(context.currentPage, KeptText::kPageUntouched);
            CapturedText aside(kept.text);
            handlers.Run(*this, kind, code, aside);
            kept.lines = aside.LineEnds();
            aside.Finish();
            kept.pageAfter = std::exchange(context.currentPage, page);
        }
    }
    if (kept.handlerWrites) {
        handlers.Run(*this, kind, code, out);
        return -1;
    }
    out.WriteCounted(kept.text, kept.lines);
    if (kept.pageAfter != KeptText::kPageUntouched)
        context.currentPage = kept.pageAfter;
    return kept.lines;
}

} // namespace lubrik
