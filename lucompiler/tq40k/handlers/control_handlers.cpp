// DELAY, background starts, the STOP family, repeat groups, [ASM] macro
// calls, the in-place bodies of output states, [MACROS] and sound archives,
// special commands and the production-test call.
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

int DigitsValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9' && value < 100000)
            value = value * 10 + (c - '0');
    return value;
}

// The commands first to last written in place, each with the .ASM line its
// code begins on. A command written before keeps its earlier line in the
// list's earlier lines, for the debug description.
void WriteBodyInPlace(CTQ40K& generator, CommandList& commands, int first, int last, bool keepEarlierLines,
                      TextOutput& out)
{
    long line = generator.AsmLinesWritten() + 1;
    for (int number = first; number <= last && number >= 1 && number <= static_cast<int>(commands.size());
         ++number) {
        if (commands[number - 1].code.empty())
            continue;
        if (keepEarlierLines && commands[number - 1].asmLine != 0)
            commands.KeepEarlierAsmLine(number);
        CCommand& command = commands[number - 1];
        command.asmLine = static_cast<int>(line);
        const long before = out.LineEnds();
        generator.RunNestedCommand(command.code, out);
        line += out.LineEnds() - before;
    }
}

} // namespace

void CTQ40K::OnDelay(std::string_view code, TextOutput& out)
{
    std::optional<DelayCounters> counters = ReadDelayCounters(Operand(code));
    if (!counters)
        return;
    SetCurrentRamPage(kUnknownPage);
    const CompileContext& context = Context();
    out << (context.backgroundPathActive ? "\tP_DELAY\t" : context.backgroundCodeActive ? "\tS_DELAY\t" : "\tDELAY\t")
        << Nib(counters->eightMs) << "," << Nib(counters->tenths) << "," << Nib(counters->seconds) << "\n";
}

void CTQ40K::OnBackgroundPath(std::string_view code, TextOutput& out)
{
    out << "\tPAGE2\n\tMOV\tENTER_B\t#0001B\n\tCALL1\t@@_" << Operand(code) << "\n";
    SetCurrentRamPage(kUnknownPage);
}

void CTQ40K::OnBackgroundOutputState(std::string_view code, TextOutput& out)
{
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

void CTQ40K::OnRepeat(std::string_view code, TextOutput& out)
{
    if (code.size() < 5 || !extraPaths || !commands)
        return;
    const int first = static_cast<unsigned char>(code[2]);
    const int second = static_cast<unsigned char>(code[3]);
    const int pathNumber = first == 255 ? second : first * 256 + second;
    const int times = DigitsValue(code.substr(5));
    if (pathNumber < 1 || pathNumber > static_cast<int>(extraPaths->size()) || times > 16)
        return;
    const CPath body = (*extraPaths)[pathNumber - 1];
    SetCurrentRamPage(kUnknownPage);
    if (times != 1)
        SetCurrentRamPage(2);
    for (int round = 0; round < times; ++round)
        for (int number = body.first; number <= body.last && number <= static_cast<int>(commands->size()); ++number)
            RunNestedCommand((*commands)[number - 1].code, out);
    if (times != 1)
        SetCurrentRamPage(2);
}

void CTQ40K::OnAsmMacro(std::string_view code, TextOutput& out)
{
    SetCurrentRamPage(kUnknownPage);
    const CompileContext& context = Context();
    const char* caller = context.backgroundCodeActive ? "#0011B" : context.backgroundPathActive ? "#0010B" : "#0001B";
    out << "\tASM\t@@_" << Operand(code) << "," << caller << "\n";
}

void CTQ40K::OnOutputState(std::string_view code, TextOutput& out)
{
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
    const int index = sdFiles && commands ? compiler->FindSdFile(Operand(code)) : 0;
    if (index > 0)
        WriteBodyInPlace(*this, *commands, (*sdFiles)[index - 1].first, (*sdFiles)[index - 1].last, false, out);
}

void CTQ40K::OnSpecialCommand(std::string_view code, TextOutput& out)
{
    if (!EmitCmdListCommand(code, out))
        RunEncodedCommand(code, out);
}

void CTQ40K::OnProductionTestMode(std::string_view, TextOutput& out)
{
    out << "\tCall1\t@_ProductionTestMode_@\n";
}

} // namespace lubrik
