// DELAY, background starts, the STOP family, [ASM] macro calls, the in-place
// bodies of output states, [MACROS] and sound archives, special commands and
// the production-test call.
#include "commands/command_list_file.h"
#include "commands/delay_counters.h"
#include "commands/encoded_command_runner.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "tq40k/handlers/handler_support.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {
namespace {

// The commands first to last written in place, each noting the .ASM line its
// code begins on.
void WriteBodyInPlace(CTQ40K& generator, CommandList& commands, int first, int last, bool keepEarlierLines,
                      TextOutput& out)
{
    // Command numbers are 1-based, so number 1 is commands[0]. A first below 1 writes nothing, and
    // a last past the end of the list stops at the final command.
    for (int number = first; number <= last && number >= 1 && number <= static_cast<int>(commands.size());
         ++number) {
        const std::string_view code = commands[number - 1].code;
        // A command without code gets no line note either, so its asmLine stays as it was.
        if (code.empty())
            continue;
        generator.NoteInPlaceLine({number, keepEarlierLines, out.LineEnds() + 1});
        generator.RunNestedCommand(code, out);
    }
}

} // namespace

void RecordInPlaceLine(CommandList& commands, const InPlaceLine& note)
{
    // An asmLine of 0 means that no line is recorded yet, so there is nothing to keep. The earlier
    // line has to be saved before the assignment below overwrites it.
    if (note.keepEarlier && commands[note.command - 1].asmLine != 0)
        commands.KeepEarlierAsmLine(note.command);
    commands[note.command - 1].asmLine = static_cast<int>(note.line);
}

// While text is written aside, its lines are counted from the start of that text and not of the
// .ASM, so the notes are collected in asideInPlaceLines. Otherwise the line is final and goes
// straight to the command.
void CTQ40K::NoteInPlaceLine(const InPlaceLine& note)
{
    if (asideInPlaceLines)
        asideInPlaceLines->push_back(note);
    else
        RecordInPlaceLine(*commands, note);
}

void CTQ40K::OnDelay(std::string_view code, TextOutput& out)
{
    std::optional<DelayCounters> counters = ReadDelayCounters(Operand(code));
    // Operands that give no counters write nothing and leave the recorded page as it was.
    if (!counters)
        return;
    SetCurrentRamPage(kUnknownPage);
    const CompileContext& context = Context();
    // If both flags are set, the path form P_DELAY wins over S_DELAY. OnAsmMacro ranks the same
    // two flags the other way round.
    out << (context.backgroundPathActive ? "\tP_DELAY\t" : context.backgroundCodeActive ? "\tS_DELAY\t" : "\tDELAY\t")
        << Nib(counters->eightMs) << "," << Nib(counters->tenths) << "," << Nib(counters->seconds) << "\n";
}

void CTQ40K::OnBackgroundPath(std::string_view code, TextOutput& out)
{
    out << "\tPAGE2\n\tMOV\tENTER_B\t#0001B\n\tCALL1\t@@_" << Operand(code) << "\n";
    // The started path may select pages of its own, so the PAGE2 written above can't be relied on
    // after the call.
    SetCurrentRamPage(kUnknownPage);
}

void CTQ40K::OnBackgroundOutputState(std::string_view code, TextOutput& out)
{
    // The event number is a raw byte, read as unsigned so that values above 127 stay positive, and
    // split into two nibbles: 43 gives 2 for BGROUND1 and 11 for BGROUND2. A code too short to
    // hold it counts as event 0.
    const int event = code.size() > 2 ? static_cast<unsigned char>(code[2]) : 0;
    out << "\tPAGE1\n\tMOV\tBGROUND1\t" << Nib(event / 16) << "\n\tMOV\tBGROUND2\t" << Nib(event % 16) << "\n";
    SetCurrentRamPage(1);
}

void CTQ40K::OnStop(std::string_view code, TextOutput& out)
{
    SetCurrentRamPage(kUnknownPage);
    const int kind = Kind(code);
    // A background path stops only output states and repeats.
    const bool background = Context().backgroundPathActive != 0;
    switch (kind) {
    case 11: if (!background) out << "\tSTOP_all\n"; break;
    case 14: if (!background) out << "\tSTOP_P\n"; break;
    case 25: out << "\tSTOP_O\n"; break;
    case 33: out << "\tSTOP_R\n"; break;
    default: break;
    }
}

void CTQ40K::OnAsmMacro(std::string_view code, TextOutput& out)
{
    SetCurrentRamPage(kUnknownPage);
    const CompileContext& context = Context();
    // The second macro argument tells the macro who calls it. Background code is asked about
    // first, then a background path, and foreground is what remains.
    const char* caller = context.backgroundCodeActive ? "#0011B" : context.backgroundPathActive ? "#0010B" : "#0001B";
    out << "\tASM\t@@_" << Operand(code) << "," << caller << "\n";
}

void CTQ40K::OnOutputState(std::string_view code, TextOutput& out)
{
    // The found index is 1-based and 0 stands for no such state, hence the index - 1 below.
    // Without the lists nothing is looked up or written.
    const int index = outputStates && commands ? compiler->FindOutputState(Operand(code)) : 0;
    if (index > 0)
        WriteBodyInPlace(*this, *commands, (*outputStates)[index - 1].first, (*outputStates)[index - 1].last, true, out);
}

void CTQ40K::OnMacroState(std::string_view code, TextOutput& out)
{
    const int index = macroStates && commands ? compiler->FindMacroState(Operand(code)) : 0;
    if (index > 0)
        WriteBodyInPlace(*this, *commands, (*macroStates)[index - 1].first, (*macroStates)[index - 1].last, true, out);
}

void CTQ40K::OnSdFile(std::string_view code, TextOutput& out)
{
    // Unlike output and macro states, an archive's commands pass false for keepEarlierLines: a
    // second use replaces the recorded line.
    const int index = sdFiles && commands ? compiler->FindSdFile(Operand(code)) : 0;
    if (index > 0)
        WriteBodyInPlace(*this, *commands, (*sdFiles)[index - 1].first, (*sdFiles)[index - 1].last, false, out);
}

void CTQ40K::OnSpecialCommand(std::string_view code, TextOutput& out)
{
    // The command list has first claim on the code; the encoded-command runner gets it just when
    // EmitCmdListCommand returns false.
    if (!EmitCmdListCommand(code, out))
        RunEncodedCommand(code, out);
}

void CTQ40K::OnProductionTestMode(std::string_view, TextOutput& out)
{
    out << "\tCall1\t@_ProductionTestMode_@\n";
}

} // namespace lubrik
