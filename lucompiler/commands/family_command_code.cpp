/*
 * Turns the sub-code in the second byte of an encoded special command into assembler lines. The
 * fixed sub-codes are tried first, then the pause and continue pairs of the shared melody table,
 * and what is left goes to the host's macro callback with the name that follows the sub-code. Each
 * call first makes the generator forget its current page, even if nothing is written.
 */
#include "commands/family_command_code.h"

#include "commands/melody_control.h"
#include "commands/voice_play_code.h"
#include "compiler/compile_context.h"
#include "module/host_callbacks.h"
#include "output/text_output.h"

#include <string>

namespace lubrik {
namespace {

void EmitMelodyControl(const MelodyControlForm& form, bool pause, TextOutput& out)
{
    const char* flag = pause ? "\tMOV\tPAUSEMLD #1\n" : "\tMOV\tPAUSEMLD #0\n";
    switch (form.style) {
    case MelodyCodeStyle::PageZeroFlag:
        out << "\tPAGE0\n" << flag;
        break;
    case MelodyCodeStyle::Flag:
        out << flag;
        break;
    case MelodyCodeStyle::ChannelCall: {
        const int channel = CurrentVoiceChannel();
        // For a pause on channel 2 this writes PAGE1, the mask #0010B and "CALL2 @@_PAUSEMLD".
        out << "\tPAGE1\n\tMOV\tTEMP5 " << (channel == 2 ? "#0010B" : "#0001B") << "\n";
        out << "\tCALL" << std::to_string(channel) << "\t@@_" << (pause ? "PAUSEMLD" : "CONTIMLD") << "\n";
        break;
    }
    }
}

// The host writes the body of the macro named after the sub-code byte.
void EmitHostMacro(std::string_view encoded, TextOutput& out)
{
    LuEmitMacroText emitMacroText = HostCallbackSlots().emitMacroText;
    // Without a callback the command yields no text.
    if (!emitMacroText)
        return;
    // The caller has checked for two bytes, so the cut is in range. The name ends at the first
    // zero byte, or at the end of the form if there is none.
    std::string_view name = encoded.substr(2);
    const std::string macroName(name.substr(0, name.find('\0')));
    const LuTextSink sink = AsTextSink(out);
    emitMacroText(macroName.c_str(), &sink);
}

} // namespace

void EmitSpecialCommandCode(std::string_view encoded, TextOutput& out)
{
    // What the generator selected before is no longer known afterwards.
    Context().currentPage = -1;
    if (encoded.size() < 2)
        return;
    const int subCode = static_cast<unsigned char>(encoded[1]);
    if (subCode == kDaSubCode) {
        out << "\tDA\n\tPAGE0\n\tMOV\tDAA #0001B\n";
        return;
    }
    if (subCode == kPwmSubCode) {
        out << "\tPWM\n\tPAGE0\n\tMOV\tDAA #0000B\n";
        return;
    }
    for (const MelodyControlForm& form : kMelodyControlForms)
        if (subCode == form.pauseSubCode || subCode == form.pauseSubCode + 1) {
            EmitMelodyControl(form, subCode == form.pauseSubCode, out);
            return;
        }
    EmitHostMacro(encoded, out);
}

} // namespace lubrik
