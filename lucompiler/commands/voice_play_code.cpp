/*
 * Writes the assembler calls that play one voice or melody. Channel items in the two-channel
 * family go to EmitChannelPlayCode; a plain name is checked and called on the channel
 * CurrentVoiceChannel reads from the background flags in the shared context.
 */
#include "commands/voice_play_code.h"

#include "commands/channel_play.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"

namespace lubrik {

int CurrentVoiceChannel()
{
    const CompileContext& context = Context();
    return context.backgroundPathActive || context.backgroundCodeActive ? 2 : 1;
}

void EmitVoicePlayCode(std::string_view playText, TextOutput& out)
{
    std::string_view name = playText.substr(0, playText.find('\0'));
    if (Context().familyCode == kTwoChannelFamily) {
        // An empty result means the text is a plain name, which falls through to the
        // single-channel calls below.
        if (std::vector<ChannelItem> items = ChannelItems(name); !items.empty()) {
            EmitChannelPlayCode(items, out);
            Context().currentPage = -1;
            return;
        }
    }
    const std::string channel = std::to_string(CurrentVoiceChannel());
    const std::string call = "\tCALL" + channel + "\t@@";
    if (name.find(".MLD") != std::string_view::npos) {
        out << call << "CHK_MDY" << channel << "\n";
    } else {
        out << call << "CHK_VOC" << channel << "\n";
        out << call << "SPEECH_START\n";
    }
    out << call << "_" << name << "\n";
    // Code after the calls selects its RAM page anew.
    Context().currentPage = -1;
}

} // namespace lubrik
