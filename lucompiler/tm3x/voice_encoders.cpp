// The encoders of voice plays: a [FILES] voice by name or as #n, with one
// option (FREQ=, VOL=, TEMPO=), in brackets, on the channels of the
// two-channel family, and played in the background.
#include "commands/channel_play.h"
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"
#include "tm3x/tm3x_generator.h"

#include <algorithm>

namespace lubrik {

std::optional<std::string> Tm3xGenerator::LookUpVoice(std::string_view name)
{
    if (!StartsWith(name, "#")) {
        for (const CVoiceFile& voice : *voiceFiles)
            if (voice.name == name)
                return voice.labelName;
        return std::nullopt;
    }
    const int position = ParseNumber(name);
    if (position < 0)
        return std::nullopt;
    if (position == 0 || static_cast<size_t>(position) > voiceFiles->size()) {
        ReportError(0, "error LU0006: error - incorrect index in \"" + std::string(name) + "\".");
        return std::nullopt;
    }
    return (*voiceFiles)[position - 1].labelName;
}

int Tm3xGenerator::EncodeVoice(int line, std::string_view text, std::string& code)
{
    // Every form looks up the voice that the text begins with: most texts
    // offered here begin with none, and need no look for the option markers.
    if (!StartsWith(text, "#") && std::none_of(voiceFiles->begin(), voiceFiles->end(), [&](const CVoiceFile& voice) {
            return StartsWith(text, voice.name);
        }))
        return 0;
    const int pins = Context().model.ioPinCount;
    // Every marker begins with a ':', which most texts here lack.
    const size_t colon = text.find(':');
    for (std::string_view marker : {":FREQ=", ":VOL=", ":TEMPO="}) {
        const size_t at = colon == std::string_view::npos ? colon : text.find(marker, colon);
        if (at == std::string_view::npos)
            continue;
        // TEMPO= is no option on the models without a tempo setting.
        if (marker == ":TEMPO=" && traits.tempoPins != 0 && pins != traits.tempoPins)
            break;
        const std::optional<std::string> label = LookUpVoice(text.substr(0, at));
        std::string option;
        const std::string_view setting = text.substr(at + 1);
        if (!label || (traits.twoVoiceChannels ? EncodeChannelSetting(line, setting, option)
                                               : EncodeFreqTempoVol(line, setting, option)) == 0)
            return 0;
        return Accept(code, CountedForm(13, *label + '@' + option));
    }
    if (traits.twoVoiceChannels && text.find('@') != std::string_view::npos)
        return EncodeChannelVoice(line, text, code);
    const std::optional<std::string> label = LookUpVoice(text);
    return label ? Accept(code, CountedForm(9, *label)) : 0;
}

int Tm3xGenerator::EncodeChannelVoice(int line, std::string_view text, std::string& code)
{
    const size_t at = text.find('@');
    std::optional<std::string> label = LookUpVoice(text.substr(0, at));
    if (!label)
        return 0;
    if (!PlaysTwoChannels()) {
        ReportCompileError(line, "Syntax : Wave@Num : only TM35A support.");
        return 0;
    }
    const std::optional<std::string> items =
        ReadChannelItems(line, text, at, std::move(*label), [this](std::string_view name) { return LookUpVoice(name); });
    // The length byte counts the whole form; a zero byte ends it.
    if (!items || items->size() + 2 > kMaxOperandLength)
        return 0;
    std::string form{Byte(9), Byte(static_cast<int>(items->size() + 2))};
    form.append(*items) += '\0';
    return Accept(code, std::move(form));
}

int Tm3xGenerator::EncodeBracketVoice(int line, std::string_view text, std::string& code)
{
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return 0;
    std::string voice;
    if (EncodeVoice(line, text.substr(1, text.size() - 2), voice) == 0)
        return 0;
    // A plain play passes only in the channel form, which this family lacks.
    if (Kind(voice) == 9 && (voice.size() < 3 || voice[2] != 1))
        return 0;
    return Accept(code, std::move(voice));
}

int Tm3xGenerator::EncodeBackgroundVoice(int line, std::string_view text, std::string& code)
{
    if (!PlaysTwoChannels() || text.size() < 2 || text.front() != '{' || text.back() != '}')
        return 0;
    std::string voice;
    if (EncodeVoice(line, text.substr(1, text.size() - 2), voice) == 0 || Kind(voice) != 9)
        return 0;
    voice[0] = Byte(16);
    return Accept(code, std::move(voice));
}

} // namespace lubrik
