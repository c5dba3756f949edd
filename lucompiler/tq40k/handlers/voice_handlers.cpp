// Voice plays, tone and tempo settings, TAIL and repeat(voice).
#include "commands/channel_play.h"
#include "compiler/compile_context.h"
#include "files/eio_name.h"
#include "output/text_output.h"
#include "tq40k/handlers/handler_support.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lubrik {
namespace {

// A plain voice name (a device with one voice channel).
void PlayNamedVoice(std::string_view name, TextOutput& out)
{
    const CompileContext& context = Context();
    // The background voice flag outranks an active background path. OnBackgroundVoice raises it
    // just around its own play.
    if (context.backgroundVoiceFlag)
        out << "\tPAGE2\n\tMOV\tA #0101B\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n\tCALL1\t@@CHK_VOC1\n"
            << "\tPLAY\t" << name << "\n\tCALL1\t@@SCANKEY1\n";
    else if (context.backgroundPathActive)
        out << "\tVoiceName_P\t<" << name << ">\n";
    else
        out << "\tVoiceName\t<" << name << ">\n";
}

// The voice code shared by kinds 9, 13 and 16. A voice with an event mark
// and an EIO name keeps the current page.
void PlayVoice(std::string_view operand, TextOutput& out, bool withEvent = false)
{
    // Whatever follows a zero byte is not part of the name; without one the whole operand is used.
    operand = operand.substr(0, operand.find('\0'));
    const bool eio = operand.find(".EIO") != std::string_view::npos;
    if (!(withEvent && eio))
        SetCurrentRamPage(kUnknownPage);
    if (eio) {
        std::string name(operand);
        // The forms are tried in this order: an EIO name, then a list of channel items, and a
        // plain name when neither fits.
        EmitEioName(name, out);
    } else if (std::vector<ChannelItem> items = ChannelItems(operand); !items.empty()) {
        EmitChannelPlayCode(items, out);
    } else {
        PlayNamedVoice(operand, out);
    }
}

} // namespace

void CTQ40K::OnPlayVoice(std::string_view code, TextOutput& out)
{
    if (code.size() < 2)
        return;
    switch (code[1]) {
    case 1:
    case 2:
        // Byte 3 holds the length and the text starts at byte 4. With four bytes the text is
        // empty, and a length past the end of the code is cut to what is there. Subtype 1 is the
        // one with an event mark, which lets an EIO voice keep the page.
        if (code.size() >= 4)
            PlayVoice(code.substr(4, static_cast<unsigned char>(code[3])), out, code[1] == 1);
        break;
    case 3: {
        std::string_view text = code.substr(2);
        // The text reads as wave, star, events; without a star the events are empty.
        size_t star = text.find('*');
        std::string_view wave = text.substr(0, star);
        std::string_view events = star == std::string_view::npos ? std::string_view() : text.substr(star + 1);
        size_t dot = wave.find('.');
        // An underscore counts only after the dot, so one inside the base name is left alone.
        // ABC.WAV_X3*E1 gives the base ABC, events E1 and the extra argument X3, while
        // MY_SONG.WAV*E1 keeps MY_SONG and takes the WV form. Without a dot the search starts at
        // the end and finds nothing.
        size_t underscore = wave.find('_', dot == std::string_view::npos ? wave.size() : dot);
        std::string_view prefix = Context().backgroundPathActive ? "_P" : "";
        std::string_view base = wave.substr(0, dot);
        if (underscore == std::string_view::npos)
            out << "\tEIO_Name_S_WV" << prefix << "\t" << base << "," << events << "\n";
        else
            out << "\tEIO_Name_S_X" << prefix << "\t" << base << "," << events << "," << wave.substr(underscore + 1)
                << "\n";
        break;
    }
    default:
        break;
    }
}

void CTQ40K::OnPlayVoiceWithOption(std::string_view code, TextOutput& out)
{
    std::string_view operand = Operand(code);
    size_t at = operand.find('@');
    std::string_view name = operand.substr(0, at);
    // What follows the @ is a code in its own right, with its own kind byte, which is why it can
    // be handed to OnToneSetting unchanged.
    std::string_view option = at == std::string_view::npos ? std::string_view() : operand.substr(at + 1);
    // The setting is written ahead of the voice so that it is in force when the voice starts. An
    // option of another kind writes nothing.
    if (Kind(option) == 15)
        OnToneSetting(option, out);
    PlayVoice(name, out);
}

void CTQ40K::OnToneSetting(std::string_view code, TextOutput& out)
{
    std::string_view operand = Operand(code);
    // Two characters are needed: the first tells tempo from frequency, the second can name a
    // channel. The value starts after them.
    if (operand.size() < 2)
        return;
    const std::string value(operand.substr(2));
    if (operand[0] == 'T') {
        const long tempo = std::strtol(value.c_str(), nullptr, 10);
        // No tempo (the encoder lets TEMPO=0 through) takes the slowest code.
        const int x = tempo > 0 ? static_cast<int>(60000.0 / (tempo * 64.0) + 0.5) : 15;
        SetCurrentRamPage(0);
        out << "\tPAGE0\n\tMOV\tA\t" << Nib(x % 16) << "\n\tMOV\tTEMPO\tA\n";
    } else if (operand[0] == 'F') {
        const double rate = std::strtod(value.c_str(), nullptr);
        // Written as a negation so that NaN is turned away along with zero and negative rates.
        if (!(rate > 0))
            return;
        // Clamped before the conversion: a tiny rate gives a quotient past any int.
        const double x = std::floor(1000.0 / (8.0 * rate) + 0.5);
        // A rate of 6 gives x = 21 and r = 56 - 21 = 35, which splits into high 2 and low 3. The
        // limits 6 and 54 keep the high part between 0 and 3.
        const int r = static_cast<int>(std::clamp(56.0 - x, 6.0, 54.0));
        const int high = r / 16;
        const int low = r % 16;
        // A named channel has its own register pair, RH1 and RL1 or RH2 and RL2, first loaded with
        // 2 and 0 and then with the new value. Without a channel digit the FREQ macro takes both
        // nibbles.
        if (operand[1] == '1' || operand[1] == '2') {
            const std::string channel(1, operand[1]);
            out << "\tMOV\tA\t#0010B\n\tMOV\tRH" << channel << "\tA\n\tMOV\tA\t#0000B\n\tMOV\tRL" << channel << "\tA\n";
            out << "\tMOV\tA\t" << Nib(high) << "\n\tMOV\tRH" << channel << "\tA\n";
            out << "\tMOV\tA\t" << Nib(low) << "\n\tMOV\tRL" << channel << "\tA\n";
        } else {
            out << "\tFREQ\t" << Nib(high) << "\t" << Nib(low) << "\n";
        }
    }
}

void CTQ40K::OnBackgroundVoice(std::string_view code, TextOutput& out)
{
    // PlayVoice has no parameter for this, so the flag in the context carries it down to
    // PlayNamedVoice. It must be lowered again afterwards, or later plain voices would be written
    // in the background form too.
    Context().backgroundVoiceFlag = 1;
    PlayVoice(Operand(code), out);
    Context().backgroundVoiceFlag = 0;
}

void CTQ40K::OnTail(std::string_view, TextOutput& out)
{
    SetCurrentRamPage(kUnknownPage);
    const CompileContext& context = Context();
    // Background paths and background code share the long form, three calls in place of the TAIL
    // macro.
    if (context.backgroundPathActive || context.backgroundCodeActive)
        out << "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@TAILXO\n";
    else
        out << "\tTAIL\n";
}

void CTQ40K::OnRepeatVoice(std::string_view code, TextOutput& out)
{
    // The mode is a digit character here, not a raw byte value as in OnPlayVoice; anything else
    // writes nothing.
    if (code.size() < 2 || (code[1] != '0' && code[1] != '1'))
        return;
    std::string_view rest = code.substr(2);
    std::string_view voices = NextField(rest);
    const bool all = code[1] == '1';
    const bool background = Context().backgroundPathActive != 0;
    // The macro name is put together from both choices: mode 1 in a background path gives
    // @_@Repeatall_p, mode 0 in the foreground @_@Repeat.
    out << "\t@_@Repeat" << (all ? "all" : "") << (background ? "_p" : "") << "\t<" << voices << ">\n";
}

} // namespace lubrik
