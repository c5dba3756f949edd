// Handlers of voice plays and their settings: kinds 9, 13, 15, 16, the
// TAIL (29) and the stop commands (11, 14, 24, 25).
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "commands/voice_play_code.h"
#include "compiler/compile_context.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lubrik {
namespace {

constexpr int kFreqTempoVolKind = 15;

std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// "\tEIO_Name\t<name>": the name up to its first dot.
void EmitEioNameLine(std::string_view name, TextOutput& out)
{
    out << "\tEIO_Name\t<" << name.substr(0, name.find('.')) << ">\n";
}

// The value of the leading decimal digits, in double so that no count of
// digits overflows.
double LeadingInteger(std::string_view digits)
{
    double value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

bool Tm3xGenerator::PlaysTwoChannels() const
{
    return traits.twoVoiceChannels && Context().familyCode == kTwoChannelFamily;
}

void Tm3xGenerator::EmitVoicePlay(std::string_view code, TextOutput& out)
{
    const std::string_view name = UpToZero(Operand(code));
    if (traits.eioNames && name.find(".EIO") != std::string_view::npos)
        EmitEioNameLine(name, out);
    else
        EmitVoicePlayCode(name, out);
}

void Tm3xGenerator::EmitVoicePlayWithOption(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    const std::string_view name = NextField(rest);
    // The tone or tempo comes before the play.
    if (Kind(rest) == kFreqTempoVolKind)
        EmitFreqTempoVol(rest, out);
    EmitVoicePlayCode(name, out);
}

void Tm3xGenerator::EmitFreqTempoVol(std::string_view code, TextOutput& out)
{
    const std::string_view operand = Operand(code);
    if (operand.size() < 2)
        return;
    const std::string_view number = operand.substr(2);
    if (operand[0] == 'F') {
        // The divider 56 - 1000 / (8 f) of the tone, held in six bits of
        // which the chip takes 6 to 54.
        const double frequency = std::strtod(std::string(number).c_str(), nullptr);
        if (!(frequency > 0))
            return;
        const double divider = std::clamp(56 - std::trunc(1000 / (8 * frequency) + 0.5), 6.0, 54.0);
        const int n = static_cast<int>(divider);
        const char channel = operand[1];
        const bool ownChannel = traits.twoVoiceChannels && (channel == '1' || channel == '2');
        const std::string suffix = ownChannel ? std::string(1, channel) : "";
        const std::string rh = "RH" + suffix;
        const std::string rl = "RL" + suffix;
        out << "\tMOV\tA\t#0010B\n\tMOV\t" << rh << "\tA\n\tMOV\tA\t#0000B\n\tMOV\t" << rl << "\tA\n";
        out << "\tMOV\tA\t" << Nib(n >> 4) << "\n\tMOV\t" << rh << "\tA\n";
        out << "\tMOV\tA\t" << Nib(n) << "\n\tMOV\t" << rl << "\tA\n";
    } else if (operand[0] == 'T') {
        const double tempo = LeadingInteger(number);
        if (!(tempo > 0))
            return;
        const int value = static_cast<int>(std::trunc(60000 / (tempo * 64) + 0.5));
        out << "\tPAGE0\n\tMOV\tA\t" << Nib(value) << "\n\tMOV\tTEMPO\tA\n";
    }
}

void Tm3xGenerator::EmitBackgroundVoicePlay(std::string_view code, TextOutput& out)
{
    CompileContext& context = Context();
    const std::string_view operand = Operand(code);
    if (traits.twoVoiceChannels) {
        // The operand is the voice operand itself: a name or channel items.
        context.backgroundVoiceFlag = 1;
        EmitVoicePlayCode(operand, out);
        context.backgroundVoiceFlag = 0;
        return;
    }
    // An embedded play: kind 9 with the name behind one more byte, or kind
    // 13 with its option.
    std::string_view name;
    if (Kind(operand) == 9) {
        name = operand.size() > 3 ? UpToZero(operand.substr(3)) : std::string_view();
    } else {
        std::string_view rest = operand.substr(std::min<size_t>(operand.size(), 2));
        name = NextField(rest);
        if (Kind(rest) == kFreqTempoVolKind)
            EmitFreqTempoVol(rest, out);
    }
    const int saved = context.backgroundCodeActive;
    context.backgroundCodeActive = 1;
    EmitVoicePlayCode(name, out);
    context.backgroundCodeActive = saved;
}

void Tm3xGenerator::EmitTail(std::string_view, TextOutput& out)
{
    const CompileContext& context = Context();
    if (context.backgroundPathActive || context.backgroundCodeActive) {
        out << "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@TAILXO\n";
    } else if (PlaysTwoChannels()) {
        out << "\tCALL1\t@@TAILXO\n";
    } else {
        out << "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@TAILXO\n";
    }
}

void Tm3xGenerator::EmitStopCommand(std::string_view code, TextOutput& out)
{
    const std::string outputLevel = std::to_string(BackgroundCodeCallLevel());
    // A background path stops only the outputs: its own channel.
    if (Context().backgroundPathActive) {
        if (Kind(code) == 25)
            out << "\tCALL" << outputLevel << "\t@@STOP_O2\n";
        return;
    }
    switch (Kind(code)) {
    case 11:
        out << "\tCALL1\t@@STOP\n";
        break;
    case 14:
        out << "\tCALL2\t@@STOP_PB\n";
        break;
    case 25:
        out << "\tCALL" << outputLevel << "\t@@STOP_O1\n";
        break;
    default:
        break;
    }
}

} // namespace lubrik
