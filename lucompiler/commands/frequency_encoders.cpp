// FREQ=nK (FREQ1= and FREQ2= with two voice channels) and the voice
// options FREQ=, TEMPO= and VOL=.
#include "commands/channel_play.h"
#include "commands/encoded_command.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace lubrik {
namespace {

// Empty text answers false, so an option without a value is refused.
bool AllOf(std::string_view text, std::string_view allowed)
{
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// `digits` is a view into the command text and is valid only as long as that text.
struct Frequency {
    char channel; // '1' or '2', '@' for every channel
    std::string_view digits;
};

// "FREQ=<digits and points>K" when their value is not zero; with two voice
// channels also FREQ1= and FREQ2=, for one channel each.
std::optional<Frequency> FrequencyOf(std::string_view text)
{
    Frequency frequency{'@', {}};
    size_t start = 5;
    if (HasTwoVoiceChannels() && (StartsWith(text, "FREQ1=") || StartsWith(text, "FREQ2="))) {
        frequency.channel = text[4];
        start = 6;
    } else if (!StartsWith(text, "FREQ=")) {
        return std::nullopt;
    }
    // At least one character must stand between the '=' and the K. "FREQ=8K" has 7 characters and
    // start 5, which leaves the digits "8".
    if (text.size() < start + 2 || text.back() != 'K')
        return std::nullopt;
    frequency.digits = text.substr(start, text.size() - start - 1);
    // The zero test also drops a lone ".", which strtod reads as 0.
    if (!AllOf(frequency.digits, "0123456789.") ||
        std::strtod(std::string(frequency.digits).c_str(), nullptr) == 0.0)
        return std::nullopt;
    return frequency;
}

// "FREQ1=8K" becomes kind 15 with the text "F18", and "FREQ=8K" becomes "F@8".
std::string OptionForm(char letter, char channel, std::string_view digits)
{
    return CountedForm(15, std::string{letter, channel}.append(digits));
}

} // namespace

int EncodeFreqCommand(int line, std::string_view text, std::string& code)
{
    std::optional<Frequency> frequency = FrequencyOf(text);
    if (!frequency)
        return 0;
    const std::string_view digits = frequency->digits;
    // strtol stops at the point, so "8.5" is checked as 8 and ".5" as 0, which is out of range.
    long whole = std::strtol(std::string(digits).c_str(), nullptr, 10);
    if (whole < 2 || whole > 22) {
        ReportCompileError(line, "error LU0086: n exceeds range(2-22) in Freq=nK.");
        return 0;
    }
    int rate = 0;
    // The range check above makes the prefix test exact: digits that start with "6" can only mean
    // 6 there, since 60 was refused. "16.5" gives 16, and a value such as 7 leaves the rate at 0.
    for (int candidate : {6, 8, 10, 12, 16, 22}) {
        if (StartsWith(digits, std::to_string(candidate))) {
            rate = candidate;
            break;
        }
    }
    // The form carries the digits as written; the matched rate goes to the context, and only once
    // the form was accepted.
    int length = Accept(code, OptionForm('F', frequency->channel, digits));
    if (length != 0)
        Context().command.frequencyRate = rate;
    return length;
}

// Unlike EncodeFreqCommand this reports no error, checks no upper limit and leaves the context's
// frequency rate alone. "TEMPO=120" becomes "T@120".
int EncodeFreqTempoVolCommand(std::string_view text, std::string& code)
{
    // FREQ, TEMPO= and VOL= are all it takes.
    if (text.empty() || (text[0] != 'F' && text[0] != 'T' && text[0] != 'V'))
        return 0;
    if (std::optional<Frequency> frequency = FrequencyOf(text))
        return Accept(code, OptionForm('F', frequency->channel, frequency->digits));
    if (StartsWith(text, "TEMPO=") && AllOf(text.substr(6), "0123456789"))
        return Accept(code, OptionForm('T', '@', text.substr(6)));
    if (StartsWith(text, "VOL=") && AllOf(text.substr(4), "0123456789"))
        return Accept(code, OptionForm('V', '@', text.substr(4)));
    return 0;
}

} // namespace lubrik
