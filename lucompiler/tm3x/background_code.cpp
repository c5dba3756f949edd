// Background commands: {state}O hands an output state to the background
// scan by its event number, {path}P starts a background path; at the end
// of the program the background section holds those states, the states
// that code jumps to, and the dispatch on the event number.
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "pathcode/command_range_writer.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

namespace lubrik {
namespace {

// Marks an event that merely jumps to an output state. The encoder stores this form, and the
// dispatch tells by it whether an event needs code of its own.
constexpr int kJumpKind = 19;

// Where the dispatch goes for an event: the state that its jump names, or
// the event's own code.
std::string EventTarget(const CTextItem& event)
{
    if (Kind(event.text) == kJumpKind)
        return "@@_" + std::string(Operand(event.text));
    return "@@BGEVENT" + std::to_string(event.number);
}

} // namespace

// Returns 0 for text that is not a background command or was reported as wrong. Paths are looked
// up before output states, so a name that is both counts as a path in families with background
// paths.
int Tm3xGenerator::EncodeBackgroundCommand(int line, std::string_view text, std::string& code)
{
    if (!StartsWith(text, "{"))
        return 0;
    const size_t close = text.find('}');
    if (close == std::string_view::npos)
        return 0;
    // Slashes at both ends are dropped, so {/S/}O names the state S.
    std::string_view name = text.substr(1, close - 1);
    while (StartsWith(name, "/"))
        name.remove_prefix(1);
    while (name.ends_with('/'))
        name.remove_suffix(1);
    // A missing letter becomes a zero, which matches neither P nor O and so ends in the error for
    // the wrong letter.
    const char letter = close + 1 < text.size() ? text[close + 1] : '\0';
    const std::string quoted(name);

    if (traits.backgroundPaths) {
        if (const int path = FindPath(name); path > 0) {
            if (letter != 'P') {
                ReportError(line, "error LU0112: error - \"" + quoted + "\" should be {" + quoted + "}p.");
                return 0;
            }
            if (!((*paths)[path - 1].flags & CPath::kBackground)) {
                ReportError(line, "error LU0113: error - {" + quoted + "}p is not declared as background path.");
                return 0;
            }
            return Accept(code, CountedForm(8, name));
        }
    }
    const int state = FindOutputState(name);
    if (state == 0)
        return 0;
    if (letter != 'O') {
        ReportError(line, "error LU0114: error - \"" + quoted + "\" should be {" + quoted + "}o.");
        return 0;
    }
    COutputState& started = (*outputStates)[state - 1];
    if (started.backgroundFlag == 0) {
        ReportError(line, "error LU0115: error - {" + quoted + "}o is not declared as background path.");
        return 0;
    }
    // Without this mark EmitJumpedOutputStates would skip the state, and the dispatch would jump
    // to a label that is not there.
    started.used = 1;
    const std::string jump = CountedForm(kJumpKind, name);
    // The jump text serves as the key, so starting the same state again reuses its event number
    // and does not use up another.
    int event = FindNamedNumber(jump);
    if (event == 0) {
        event = ++backgroundCommandCount;
        // Reported, yet numbered: the compile stops before any code is written.
        if (event > traits.backgroundCommandLimit)
            ReportError(line, std::string(traits.backgroundLimitMessage));
        backgroundCommands->emplace_back(jump, event, 0, 1);
    }
    return Accept(code, {Byte(21), Byte(1), Byte(event)});
}

// Walks a run of packed commands up to a zero kind byte or the end and hands each to its handler.
// The kind of the last one is returned so that the caller knows whether the code ended in a jump.
int Tm3xGenerator::DispatchPacked(std::string_view codes, TextOutput& out)
{
    int lastKind = 0;
    while (!codes.empty() && codes[0] != '\0') {
        lastKind = Kind(codes);
        // A second byte of 0xFF, or none at all, means a command of two bytes. Otherwise it counts
        // the bytes behind it: 21, 1, 3 is 2 + 1 = 3 bytes long.
        const size_t length = codes.size() < 2 || static_cast<unsigned char>(codes[1]) == 0xFF
                                  ? 2
                                  : 2 + static_cast<unsigned char>(codes[1]);
        handlers.Run(*this, lastKind, codes.substr(0, length), out);
        // A count can reach past the end of the text, and remove_prefix must not be given more
        // than is left.
        codes.remove_prefix(std::min(length, codes.size()));
    }
    return lastKind;
}

void Tm3xGenerator::EmitBackgroundCode()
{
    if (!asmOut)
        return;
    CompileContext& context = Context();
    // Code written while this is set is background code and takes the background call level, so it
    // has to be cleared again below.
    context.backgroundCodeActive = 1;
    // Written aside and appended, after everything written before.
    StringOutput text;
    placeCounter = &text;
    // The side buffer counts its lines from zero; the offset adds those already in the .ASM, so
    // that places match where the text finally lands.
    placeOffset = asmOut->LineEnds();
    EmitJumpedOutputStates(text);
    text << "@@CHKBGROUND:\n";
    EmitBackgroundDispatch(text);
    context.backgroundCodeActive = 0;
    // The buffer is local, so the counter must not keep pointing to it after the return.
    placeCounter = asmOut;
    placeOffset = 0;
    *asmOut << text.Text();
}

void Tm3xGenerator::EmitJumpedOutputStates(TextOutput& out)
{
    statesWritten.resize(outputStates->size());
    // Sweeps until a pass writes nothing, because the code of one state can mark another as used,
    // even one that the current pass has already gone by.
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (size_t i = 0; i < outputStates->size(); ++i) {
            const COutputState& state = (*outputStates)[i];
            if (state.used == 0 || statesWritten[i])
                continue;
            // Set before the state's code is written, so a state that leads back to itself is not
            // written twice.
            statesWritten[i] = true;
            wrote = true;
            out << "@@_" << state.name << ":\n";
            WriteReturnToScan(DispatchRange(state.first, state.last, out), out);
        }
    }
}

void Tm3xGenerator::EmitBackgroundDispatch(TextOutput& out)
{
    const std::vector<CTextItem>& events = *backgroundCommands;
    if (events.empty()) {
        out << "\tJMP\t@@CHKBGROUND_BACK\n";
        return;
    }
    // One register holds up to 15 events; the two-register families page
    // them by sixteen.
    const bool twoLevels = events.size() >= 16;
    if (twoLevels && !traits.twoBackgroundRegisters)
        return;
    // The register is cleared as soon as it is read, so an event is taken once. Event numbers
    // start at 1, which leaves 0 for nothing waiting.
    const std::string_view clearNumber = "\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t#0000B\n";
    if (!twoLevels) {
        if (traits.twoBackgroundRegisters)
            out << "\tPAGE1\n" << clearNumber;
        else
            out << "\tPAGE0\n\tMOV\tA\tBGROUND1\n\tMOV\tBGROUND1\t#0000B\n";
        out << "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n";
        for (const CTextItem& event : events)
            out << "\tCAJE\t" << Nib(event.number) << "\t" << EventTarget(event) << "\n";
    } else {
        // BGROUND1 holds the page and BGROUND2 the place in it: event 20 is page 1, place 4.
        out << "\tPAGE1\n\tMOV\tA\tBGROUND1\n\tMOV\tBGROUND1\t#0000B\n";
        // With 16 events the last one is page 1, place 0, so size / 16 is the last page in use.
        const int lastPage = static_cast<int>(events.size() / 16);
        for (int page = 0; page <= lastPage; ++page)
            out << "\tCAJE\t" << Nib(page) << "\t@@BGEVENT_PAGE" << std::to_string(page) << "\n";
        out << "\tJMP\t@@CHKBGROUND_BACK\n@@BGEVENT_PAGE0:\n" << clearNumber;
        out << "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n";
        int page = 0;
        // The events stand in ascending order, so a change of page opens the next label. A full
        // page tests all 16 values, page 0 including its zero, and so control does not run on into
        // the next page.
        for (const CTextItem& event : events) {
            if (event.number / 16 != page) {
                page = event.number / 16;
                out << "@@BGEVENT_PAGE" << std::to_string(page) << ":\n" << clearNumber;
            }
            out << "\tCAJE\t" << Nib(event.number % 16) << "\t" << EventTarget(event) << "\n";
        }
    }
    out << "\tJMP\t@@CHKBGROUND_BACK\n";
    // Events that are no output state run their own code.
    for (const CTextItem& event : events) {
        // Jump events went straight to the label of their state in the dispatch.
        if (Kind(event.text) == kJumpKind)
            continue;
        out << "@@BGEVENT" << std::to_string(event.number) << ":\n";
        // Code that ends in a jump has already left; anything else has to return to the scan.
        if (DispatchPacked(event.text, out) != kJumpKind)
            out << "\tJMP\t@@CHKBGROUND_BACK\n";
    }
}

} // namespace lubrik
