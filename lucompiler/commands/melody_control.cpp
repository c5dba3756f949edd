// DA and PWM of family 1, PAUSEMLD and CONTIMLD of the melody families.
#include "commands/encoded_command.h"
#include "commands/melody_control.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"

namespace lubrik {
namespace {

// The form is 32, the sub-code and the no-operand mark, and EmitSpecialCommandCode picks its text
// by that second byte.
int SpecialForm(std::string& code, int subCode)
{
    return Accept(code, {Byte(32), Byte(subCode), kNoOperand});
}

} // namespace

int EncodeMelodyControlCommand(int line, std::string_view text, std::string& code)
{
    CompileContext& context = Context();
    if (context.familyCode == 1) {
        if (text == "DA")
            return SpecialForm(code, kDaSubCode);
        if (text == "PWM")
            return SpecialForm(code, kPwmSubCode);
        // Family 1 ends here, so it takes neither PAUSEMLD nor CONTIMLD.
        return 0;
    }
    const bool pause = text == "PAUSEMLD";
    if (!pause && text != "CONTIMLD")
        return 0;
    for (const MelodyControlForm& form : kMelodyControlForms) {
        // The family ranges do not overlap, so at most one row applies.
        if (context.familyCode < form.firstFamily || context.familyCode > form.lastFamily)
            continue;
        // Set for CONTIMLD as well as for PAUSEMLD.
        context.command.pauseMelody = true;
        // The error stops the compile; the command still gets its code.
        if (form.style == MelodyCodeStyle::ChannelCall && context.command.inOutputStates)
            ReportCompileError(line, pause ? "error LU0120:  Pausemld cannot be used in [output_states] section."
                                           : "error LU0121: Contimld cannot be used in [output_states] section.");
        // In family 6 the row with sub-code 18 applies: PAUSEMLD gives 18 and CONTIMLD 19.
        return SpecialForm(code, form.pauseSubCode + (pause ? 0 : 1));
    }
    // A family without a row, such as 4, does not know these words.
    return 0;
}

} // namespace lubrik
