// The background section: the output states started in the background, the
// check "@@CHKBGROUND" that jumps on the event number, and the event code.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "pathcode/command_dispatch.h"
#include "pathcode/command_range_writer.h"
#include "pathcode/path_code.h"
#include "triggers/nibble_literals.h"

namespace lubrik {
namespace {

constexpr int kJumpKind = 19;
constexpr int kEventsPerPage = 16;
// A length byte of this value stands for no operand bytes at all, not for 255 of them.
constexpr unsigned char kNoOperandLength = 0xFF;

// The first command of a sequence; `next` is where the following one starts.
std::string_view FirstCommand(std::string_view sequence, size_t& next)
{
    // A command is a kind byte, a length byte and the operand: length 3 puts the next command at
    // 5. The end is held to the sequence's size, so a cut-off command takes what is left and a
    // caller's loop still moves on.
    next = sequence.size();
    if (sequence.size() >= 2) {
        const unsigned char length = static_cast<unsigned char>(sequence[1]);
        next = std::min(sequence.size(), size_t{2} + (length == kNoOperandLength ? 0 : length));
    }
    return sequence.substr(0, next);
}

bool StartsWithJump(const CTextItem& event)
{
    return KindOf(event.text) == kJumpKind;
}

// Where the check jumps for an event: the output state of a jump, else the
// event's own code.
std::string EventTarget(const CTextItem& event)
{
    if (!StartsWithJump(event))
        return "@@BGEVENT" + std::to_string(event.number);
    size_t next = 0;
    std::string_view jump = FirstCommand(event.text, next);
    // Past the kind and length bytes lies the state's name, which must match the label
    // WriteBackgroundOutputStates gives that state.
    return "@@_" + std::string(jump.substr(2));
}

void WriteBackgroundOutputStates(TextOutput& out)
{
    CompileContext& context = Context();
    for (const COutputState& state : context.currentCompiler->GetOutputStateList()) {
        if (!state.used)
            continue;
        // Reset before each label, because the code there is entered by a jump and not from the
        // text above it.
        context.currentPage = -1;
        out << "@@_" << state.name << ":\n";
        WriteReturnToScan(WriteCommandRange(state.first, state.last, LineBookkeeping::LinesOnly), out);
    }
}

void WriteEventCheck(const std::vector<CTextItem>& events, TextOutput& out)
{
    // BGROUND2 is loaded into A before it is overwritten, so the compares that follow work on the
    // old value.
    const std::string readPage2 =
        std::string("\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t").append(NibbleLiterals[0]).append("\n");
    // Below sixteen events the low nibble alone tells them apart; otherwise BGROUND1 picks a page
    // first.
    if (events.size() < kEventsPerPage) {
        out << "\tPAGE1\n" << readPage2 << "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n";
        for (const CTextItem& event : events)
            out << "\tCAJE\t" << NibbleLiterals[event.number & 15] << "\t" << EventTarget(event) << "\n";
        out << "\tJMP\t@@CHKBGROUND_BACK\n";
        return;
    }
    out << "\tPAGE1\n\tMOV\tA\tBGROUND1\n\tMOV\tBGROUND1\t" << NibbleLiterals[0] << "\n";
    // Twenty events give 20 / 16 = 1, and the loop includes that last page, so pages 0 and 1 are
    // written.
    const size_t pages = events.size() / kEventsPerPage;
    for (size_t page = 0; page <= pages; ++page)
        out << "\tCAJE\t" << NibbleLiterals[page & 15] << "\t@@BGEVENT_PAGE" << std::to_string(page) << "\n";
    // Only page 0 tests for zero: on a later page a zero low nibble is a real event, such as 16.
    out << "\tJMP\t@@CHKBGROUND_BACK\n@@BGEVENT_PAGE0:\n" << readPage2 << "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n";
    int currentPage = 0;
    for (const CTextItem& event : events) {
        // Event 18 falls on page 1 with nibble 2. A label is written whenever the page changes, so
        // the events of one page must stand together in the list.
        const int page = event.number / kEventsPerPage;
        if (page != currentPage) {
            out << "@@BGEVENT_PAGE" << std::to_string(page) << ":\n" << readPage2;
            currentPage = page;
        }
        out << "\tCAJE\t" << NibbleLiterals[event.number % kEventsPerPage] << "\t" << EventTarget(event) << "\n";
    }
    out << "\tJMP\t@@CHKBGROUND_BACK\n";
}

// Handlers write to the context's .ASM output, so `out` must be that same output for label, code
// and closing jump to stay in order.
void WriteEventCode(const CTextItem& event, TextOutput& out)
{
    CompileContext& context = Context();
    context.currentPage = -1;
    out << "@@BGEVENT" << std::to_string(event.number) << ":\n";
    std::string_view sequence = event.text;
    int lastKind = 0;
    while (KindOf(sequence) != 0) {
        size_t next = 0;
        std::string_view command = FirstCommand(sequence, next);
        lastKind = KindOf(command);
        if (context.generatorInterface)
            DispatchLuCommand(*context.generatorInterface, lastKind, command);
        sequence.remove_prefix(next);
    }
    // Unlike WriteReturnToScan, this leaves out the jump only after a jump command; an event
    // without commands still gets one.
    if (lastKind != kJumpKind)
        out << "\tJMP\t@@CHKBGROUND_BACK\n";
}

} // namespace

void EmitBackgroundDispatch()
{
    CompileContext& context = Context();
    if (!context.asmStream || !context.currentCompiler)
        return;
    TextOutput& out = *context.asmStream;
    // Stays set while states, check and event code are written, and is cleared at the end for the
    // code that follows.
    context.backgroundCodeActive = 1;
    WriteBackgroundOutputStates(out);

    context.currentPage = -1;
    out << "@@CHKBGROUND:\n";
    const std::vector<CTextItem>& events = context.currentCompiler->GetNamedValueList();
    if (events.empty()) {
        out << "\tJMP\t@@CHKBGROUND_BACK\n";
    } else {
        WriteEventCheck(events, out);
        for (const CTextItem& event : events)
            if (!StartsWithJump(event))
                WriteEventCode(event, out);
    }
    context.backgroundCodeActive = 0;
}

} // namespace lubrik
