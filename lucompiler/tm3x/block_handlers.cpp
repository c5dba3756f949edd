// Handlers of the commands that stand for other code: the background event
// (kind 21), the repeat (26, 27), the output-state call (31) and the
// special commands (32).
#include "commands/encoded_command_reader.h"
#include "commands/family_command_code.h"
#include "compiler/compile_context.h"
#include "output/decimal_text.h"
#include "pathcode/command_range_writer.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

namespace lubrik {

int Tm3xGenerator::DispatchRange(int first, int last, TextOutput& out, Placement placement)
{
    int lastKind = 0;
    // The .ASM line on which the next command's code begins: carried past
    // copied texts, whose line ends are known; 0 until the output is asked.
    long line = 0;
    for (int number = std::max(first, 1); number <= last && number <= static_cast<int>(commands->size()); ++number) {
        // The list may grow while a handler runs; it moves no record.
        const std::string_view code = (*commands)[number - 1].code;
        lastKind = Kind(code);
        if (lastKind == 0)
            continue;
        if (line == 0)
            line = NextAsmLine();
        if (placement == Placement::PathCommands)
            RecordDebugListLine(lastKind, line);
        if ((*commands)[number - 1].asmLine == 0)
            (*commands)[number - 1].asmLine = static_cast<int>(line);
        const long lineEnds = WriteCommand(lastKind, code, out);
        line = lineEnds < 0 || line == 0 ? 0 : line + lineEnds;
    }
    return lastKind;
}

void Tm3xGenerator::EmitBackgroundCommand(std::string_view code, TextOutput& out)
{
    const std::string_view operand = Operand(code);
    const int event = operand.empty() ? 0 : static_cast<unsigned char>(operand[0]);
    if (traits.twoBackgroundRegisters) {
        out << "\tPAGE1\n\tMOV\tBGROUND1\t" << Nib(event / 16) << "\n\tMOV\tBGROUND2\t" << Nib(event % 16) << "\n";
    } else {
        out << "\tPAGE0\n\tMOV\tBGROUND1\t" << Nib(event) << "\n";
    }
}

void Tm3xGenerator::EmitRepeat(std::string_view code, TextOutput& out)
{
    // The body's index in two bytes (0xFF and the index below 256), the
    // number of its commands, then the count as written.
    constexpr size_t kCountAt = 5;
    if (code.size() <= kCountAt)
        return;
    const int high = static_cast<unsigned char>(code[2]);
    const int low = static_cast<unsigned char>(code[3]);
    const size_t body = high == 0xFF ? low : high * 256 + low;
    std::string_view countText = code.substr(kCountAt);
    const int count = ParseNumber(countText.substr(0, countText.find('\0')));
    if (count < 1 || count > 16 || body < 1 || body > extraPaths->size())
        return;
    const CPath range = (*extraPaths)[body - 1];
    // A 4-bit counter from 16 - count reaches 0 after count passes.
    const int start = (16 - count) & 15;
    if (start == 15) {
        DispatchRange(range.first, range.last, out);
        return;
    }
    const std::string_view counter =
        Context().backgroundPathActive ? traits.backgroundLoopRegister : std::string_view("LOOP");
    char digits[kMaxDecimalSize];
    const std::string_view label(digits, WriteDecimal(digits, static_cast<uint32_t>(loopLabelCount++)));
    const Page page(traits.loopPage);
    out << page << "\n\tMOV\tA\t" << Nib(start) << "\n\tMOV\t" << counter << "\tA\n@@LOOP_" << label << ":\n";
    DispatchRange(range.first, range.last, out);
    out << page << "\t\n\tMOV\tA\t" << counter << "\n\tINCA\n\tMOV\t" << counter << "\tA\n\tCAJE\t#0000B\t@@EXIT_LOOP_"
        << label << "\n\tJMP\t@@LOOP_" << label << "\n@@EXIT_LOOP_" << label << ":\n";
}

void Tm3xGenerator::EmitOutputStateCall(std::string_view code, TextOutput& out)
{
    if (const int state = FindOutputState(Operand(code))) {
        const COutputState& called = (*outputStates)[state - 1];
        DispatchRange(called.first, called.last, out);
    }
}

void Tm3xGenerator::EmitSpecialCommand(std::string_view code, TextOutput& out)
{
    EmitSpecialCommandCode(code, out);
}

} // namespace lubrik
