// Handlers of jumps, labels, END, delays and calls: kinds 2, 6, 7, 8, 18,
// 19 and 30.
#include "commands/delay_counters.h"
#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

#include <array>

namespace lubrik {

// Writes the assembly of jumps, labels, delays and calls. Jump targets and labels get the same
// "@@_" prefix, which is what makes them meet in the output. Delays and macro calls depend on
// whether foreground code, a background path or background code is being written. They read that
// from flags in the compile context, which must be set before a command is handed over.
void Tm3xGenerator::EmitJumpToName(std::string_view code, TextOutput& out)
{
    EmitPathJump(code, out);
}

void Tm3xGenerator::EmitPathJump(std::string_view code, TextOutput& out)
{
    out << "\tJMP\t@@_" << Operand(code) << "\n";
}

void Tm3xGenerator::EmitLabel(std::string_view code, TextOutput& out)
{
    out << "@@_" << Operand(code) << ":\n";
}

void Tm3xGenerator::EmitEndJump(std::string_view, TextOutput& out)
{
    out << "\tJMP\t@@SCANKEY1\n";
}

void Tm3xGenerator::EmitEnterCall(std::string_view code, TextOutput& out)
{
    out << "\tPAGE2\n\tMOV\tENTER_B\t#0001B\n";
    out << "\tCALL1\t@@_" << Operand(code) << "\n";
}

namespace {

// The names must come in the order 8 ms, tenths, seconds. The caller writes the page selection
// first.
void LoadCounters(const std::array<std::string_view, 3>& registers, const DelayCounters& counters, TextOutput& out)
{
    out << "\tMOV\t" << registers[0] << "\t" << Nib(counters.eightMs) << "\n";
    out << "\tMOV\t" << registers[1] << "\t" << Nib(counters.tenths) << "\n";
    out << "\tMOV\t" << registers[2] << "\t" << Nib(counters.seconds) << "\n";
}

} // namespace

void Tm3xGenerator::EmitDelay(std::string_view code, TextOutput& out)
{
    // An operand that gives no counters writes nothing, not even a page selection.
    std::optional<DelayCounters> counters = ReadDelayCounters(Operand(code));
    if (!counters)
        return;
    const CompileContext& context = Context();
    // This case has its own page, registers and call level. In a family without
    // backgroundPathDelays, a background path falls through to the DELAY registers and CALL1 of
    // foreground code.
    if (traits.backgroundPathDelays && context.backgroundPathActive) {
        out << "\tPAGE2\n";
        LoadCounters({"P_DELAY1", "P_DELAY2", "P_DELAY3"}, *counters, out);
        out << "\tCALL2\t@@SCANKEY1\n";
        return;
    }
    out << Page(traits.delayPage) << "\n";
    if (context.backgroundCodeActive) {
        LoadCounters({"S_DELAY1", "S_DELAY2", "S_DELAY3"}, *counters, out);
        out << "\tCALL" << std::to_string(BackgroundCodeCallLevel()) << "\t@@TOGGLE_2_BACK\n";
    } else {
        LoadCounters({"DELAY8M", "DELAY01", "DELAY1S"}, *counters, out);
        out << "\tCALL1\t@@SCANKEY1\n";
    }
}

void Tm3xGenerator::EmitAsmMacroCall(std::string_view code, TextOutput& out)
{
    // The caller's level goes to the selector register, by which the
    // macro block returns (asm_macro_blocks.cpp).
    const CompileContext& context = Context();
    // Background code wins when both flags are set. Selector and call level are equal, 1 or 2,
    // except in background code, where the selector is 3 and the level is worked out separately.
    const int selector = context.backgroundCodeActive ? 3 : context.backgroundPathActive ? 2 : 1;
    const int level = selector == 3 ? BackgroundCodeCallLevel() : selector;
    out << "\tPAGE1\n";
    out << "\tMOV\t" << traits.macroSelector << "\t" << Nib(selector) << "\n";
    out << "\tCALL" << std::to_string(level) << "\t@@_" << Operand(code) << "\n";
}

} // namespace lubrik
