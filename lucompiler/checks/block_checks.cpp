// The checks of the [OUTPUT_STATES] and [MACROS] blocks and of the DAC
// command, after every command has its encoded form.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/no_case.h"

namespace lubrik {
namespace {

// The kind is the first byte of the encoded form, so these checks can run only once encoding is
// done. The cast keeps bytes above 127 positive, and a command without code gives 0, which no
// check here looks for.
int KindOf(const CCommand& command)
{
    return command.code.empty() ? 0 : static_cast<unsigned char>(command.code[0]);
}

bool IsSoundOrStopKind(int kind)
{
    switch (kind) {
    case 8: case 9: case 11: case 13: case 14: case 25: case 26: case 27: case 29: return true;
    default: return false;
    }
}

} // namespace

void CCompiler::CheckOutputStates()
{
    CommandState& state = Context().command;
    state.inOutputStates = true;
    for (const COutputState& output : outputStates_) {
        // An output state without commands has its first number past its last, such as first 5 and
        // last 4.
        if (output.first > output.last) {
            ReportError(output.line,
                        "error LU0064: Expect command after label \"" + output.name + "\" in [output_states] section.");
            continue;
        }
        // Command numbers are 1-based and the range is inclusive: first 3 and last 4 read
        // commands_[2] and commands_[3]. The break leaves one report per output state.
        for (int i = output.first; i <= output.last; ++i) {
            if (IsSoundOrStopKind(KindOf(commands_[i - 1]))) {
                ReportError(output.line,
                            "error LU0065:Sound command and stop command are not supported in [output_states] section.");
                break;
            }
        }
    }
    state.inOutputStates = false;
}

void CCompiler::CheckMacroStates()
{
    for (const CMacroState& macro : macroStates_) {
        if (macro.first > macro.last) {
            ReportError(macro.line, "error LU0168: No command in macros state \"" + macro.name + "\".");
        } else {
            for (int i = macro.first; i <= macro.last; ++i) {
                if (KindOf(commands_[i - 1]) == '*') {
                    ReportError(macro.line, "error LU0169: Nested macro command \"" + std::string(commands_[i - 1].text) +
                                                "\"in [Macros] section.");
                    break;
                }
            }
        }
        // This also runs for an empty macro, so one macro can draw two reports.
        if (FindPath(macro.name) > 0)
            ReportError(macro.line, "error LU0170: Macro name \"" + macro.name + "\" already defined in [path] section.");
    }
}

void CCompiler::CheckDacCommand()
{
    CompileContext& context = Context();
    // The command is required from 16 I/O pins on, except for two devices whose names are compared
    // without regard to case.
    if (context.model.ioPinCount >= 16 && !context.command.dacCommandSeen &&
        !platform::EqualsNoCase(deviceName_, "TQ40168A") && !platform::EqualsNoCase(deviceName_, "TQ40120A"))
        ReportError(0, "error LU0159: PPDAC or DAC are not defined, it will not give off any sound by IC. Please set "
                       "the command \"PPDAC\" or \"DAC\" before wave file playing.");
    // Cleared whatever the outcome, so a later call counts only a DAC command seen after this one.
    context.command.dacCommandSeen = false;
}

} // namespace lubrik
