// Voice plays: a [FILES] voice by name or #n, with an option, as an EIO
// pair, or on a channel (which the TQ40K models lack).
#include "commands/channel_play.h"
#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"

namespace lubrik {
namespace {

constexpr const char* kEioFormatError = "error LU0110: Expected format: \"eio(a.wav+b.eio)\".";

int EncodeVoiceWithOption(std::string_view text, size_t colon, std::string& code)
{
    std::string file;
    std::string option;
    if (!LookupVoiceFile(text.substr(0, colon), file) || !EncodeFreqTempoVolCommand(text.substr(colon + 1), option))
        return 0;
    return Accept(code, CountedForm(13, file + '@' + option));
}

int EncodeEioVoice(int line, std::string_view text, size_t open, std::string& code)
{
    std::string_view inside = text.substr(open + 4);
    size_t plus = inside.find('+');
    if (plus == std::string_view::npos || inside.size() < plus + 2 || inside.back() != ')') {
        ReportCompileError(line, kEioFormatError);
        return 0;
    }
    std::string_view wave = inside.substr(0, plus);
    std::string_view events = inside.substr(plus + 1, inside.size() - plus - 2);
    if (wave.find(".WAV") == std::string_view::npos)
        std::swap(wave, events);
    if (wave.find(".WAV") == std::string_view::npos) {
        ReportCompileError(line, kEioFormatError);
        return 0;
    }
    std::string waveFile;
    std::string eventFile;
    if (!LookupVoiceFile(wave, waveFile) || !LookupVoiceFile(events, eventFile))
        return 0;
    constexpr std::string_view kEio = ".EIO";
    if (waveFile.find(".WAV") == std::string::npos || eventFile.size() < kEio.size() ||
        eventFile.compare(eventFile.size() - kEio.size(), kEio.size(), kEio) != 0) {
        ReportCompileError(line, kEioFormatError);
        return 0;
    }
    eventFile.resize(eventFile.size() - kEio.size());
    return Accept(code, std::string{Byte(9), Byte(3)} + waveFile + '*' + eventFile);
}

// Kind 9 with the voice operand: a file name or channel items. With a
// frequency rate in the block the voice carries it for its event marks.
int AcceptPlayForm(std::string_view operand, std::string& code)
{
    if (operand.size() > kMaxOperandLength)
        return 0;
    int rate = Context().command.frequencyRate;
    std::string form = rate != 0 ? std::string{Byte(9), Byte(1), Byte(rate)} : std::string{Byte(9), Byte(2), kNoOperand};
    form += Byte(static_cast<int>(operand.size()));
    return Accept(code, form.append(operand));
}

// wave@1 or wave@1+wave@2: each voice on the channel after its '@'. The
// text is known to start with a voice followed by '@' at `at`.
int EncodeChannelVoice(int line, std::string_view text, size_t at, std::string file, std::string& code)
{
    std::optional<std::string> items =
        ReadChannelItems(line, text, at, std::move(file), [](std::string_view name) -> std::optional<std::string> {
            std::string file;
            if (!LookupVoiceFile(name, file))
                return std::nullopt;
            return file;
        });
    if (!items)
        return 0;
    *items += '\0';
    return AcceptPlayForm(*items, code);
}

// The place of the first option of the earliest kind the text holds, or
// npos. One walk over the colons: most commands reaching here hold a colon
// and no option at all.
size_t FindVoiceOption(std::string_view text)
{
    // In the order they are looked for.
    struct Option {
        std::string_view text;
        bool twoChannelsOnly;
    };
    constexpr Option kOptions[] = {
        {":FREQ=", false}, {":FREQ1=", true}, {":FREQ2=", true}, {":VOL=", false}, {":TEMPO=", false}};
    size_t found = std::size(kOptions);
    size_t foundAt = std::string_view::npos;
    for (size_t at = text.find(':'); at != std::string_view::npos && found != 0; at = text.find(':', at + 1)) {
        const std::string_view rest = text.substr(at);
        // Each option begins ":F", ":V" or ":T"; most colons here begin none.
        if (rest.size() < 2 || (rest[1] != 'F' && rest[1] != 'V' && rest[1] != 'T'))
            continue;
        for (size_t kind = 0; kind < found; ++kind) {
            if (!rest.starts_with(kOptions[kind].text))
                continue;
            // No other option begins with the same bytes.
            if (!kOptions[kind].twoChannelsOnly || HasTwoVoiceChannels()) {
                found = kind;
                foundAt = at;
            }
            break;
        }
    }
    return foundAt;
}

// The place of the first "EIO(", found from the brackets: most texts here
// hold an 'E' and no bracket.
size_t FindEioOpening(std::string_view text)
{
    constexpr std::string_view kEio = "EIO";
    for (size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at + 1))
        if (at >= kEio.size() && text.substr(at - kEio.size(), kEio.size()) == kEio)
            return at - kEio.size();
    return std::string_view::npos;
}

} // namespace

int EncodeVoiceCommand(int line, std::string_view text, std::string& code)
{
    if (size_t at = FindVoiceOption(text); at != std::string_view::npos)
        return EncodeVoiceWithOption(text, at, code);
    if (size_t open = FindEioOpening(text); open != std::string_view::npos)
        return EncodeEioVoice(line, text, open, code);

    std::string file;
    if (size_t at = text.find('@'); at != std::string_view::npos) {
        if (!LookupVoiceFile(text.substr(0, at), file))
            return 0;
        if (HasTwoVoiceChannels())
            return EncodeChannelVoice(line, text, at, std::move(file), code);
        ReportCompileError(line, "error LU0101: Unsupported command: wave@num.");
        return 0;
    }
    if (!LookupVoiceFile(text, file))
        return 0;
    return AcceptPlayForm(file, code);
}

int EncodeBackgroundVoiceCommand(int line, std::string_view text, std::string& code)
{
    if (!HasTwoVoiceChannels() || text.size() < 2 || text.front() != '{' || text.back() != '}')
        return 0;
    std::string voice;
    if (!EncodeVoiceCommand(line, text.substr(1, text.size() - 2), voice) || voice[0] != 9 ||
        (voice[1] != 1 && voice[1] != 2))
        return 0;
    // Kind 16 carries the voice operand alone: the name or the channel items.
    return Accept(code, CountedForm(16, std::string_view(voice).substr(4)));
}

} // namespace lubrik
