// The encoders of the random tests and switches (kinds 22 and 23), the
// sound settings FREQ=, TEMPO= and VOL= (kind 15) and the call of an output
// state by its name (kind 31, or 19 inside [OUTPUT_STATES]).
#include "commands/encoded_command.h"
#include "commands/keyword_prefix.h"
#include "commands/path_command_encoders.h"
#include "commands/target_lists.h"
#include "compiler/compile_context.h"
#include "tm3x/target_list.h"
#include "tm3x/tm3x_generator.h"

#include <cstdlib>

namespace lubrik {
namespace {

bool AllOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// A tempo of 0 beats a minute would never play on.
bool IsZeroTempo(std::string_view setting)
{
    return StartsWith(setting, "TEMPO=") && AllOf(setting.substr(6), "0");
}

} // namespace

int Tm3xGenerator::EncodeRandom(int line, std::string_view text, std::string& code)
{
    if (text.size() < 6 || !BeginsWithKeyword(text, "RAND") ||
        traits.randomDigits.find(text[4]) == std::string_view::npos)
        return 0;
    const std::string_view rest = text.substr(6);
    if (text[5] == '?') {
        const size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            return 0;
        const std::string_view value = rest.substr(0, colon);
        if (!IsMemoryVariable(value)) {
            const int number = ParseNumber(value);
            if (number < 0)
                return 0;
            if (number > randomFlags[text[4] - '0']) {
                ReportError(line, "error LU0142: error - \"" + std::string(value) + "\" exceeds the range.");
                return 0;
            }
        }
        std::string operand{text[4], '@'};
        operand.append(value).append("@");
        if (!AppendTarget(rest.substr(colon + 1), operand))
            return 0;
        return Accept(code, CountedForm(22, operand));
    }
    if (text[5] == ':') {
        std::string operand{text[4], '@'};
        const std::optional<size_t> count = AppendTargetList(rest, operand);
        if (!count || !TargetCountFits(line, *count))
            return 0;
        return Accept(code, CountedForm(23, operand));
    }
    return 0;
}

int Tm3xGenerator::EncodeFreqTempoVol(int, std::string_view text, std::string& code)
{
    char letter = 0;
    std::string_view value;
    const int pins = Context().model.ioPinCount;
    if (StartsWith(text, "FREQ=")) {
        // Digits and points, then a K that ends the text; never zero.
        value = text.substr(5, text.size() > 5 ? text.size() - 6 : 0);
        if (!text.ends_with('K') || !AllOf(value, "0123456789.") ||
            std::strtod(std::string(value).c_str(), nullptr) == 0.0)
            return 0;
        letter = 'F';
    } else if (StartsWith(text, "TEMPO=") && (traits.tempoPins == 0 || pins == traits.tempoPins)) {
        value = text.substr(6);
        if (!AllOf(value, "0123456789") || IsZeroTempo(text))
            return 0;
        letter = 'T';
    } else if (StartsWith(text, "VOL=")) {
        value = text.substr(4);
        if (!AllOf(value, "0123456789"))
            return 0;
        letter = 'V';
    } else {
        return 0;
    }
    return Accept(code, CountedForm(15, std::string{letter, '@'}.append(value)));
}

int Tm3xGenerator::EncodeChannelSetting(int, std::string_view text, std::string& code)
{
    return IsZeroTempo(text) ? 0 : EncodeFreqTempoVolCommand(text, code);
}

int Tm3xGenerator::EncodeOutputStateCall(int, std::string_view text, std::string& code)
{
    const int state = FindOutputState(text);
    if (state == 0)
        return 0;
    // Inside [OUTPUT_STATES] a state goes on in another state, whose code
    // the background section must then hold as well.
    if (Context().command.inOutputStates) {
        (*outputStates)[state - 1].used = 1;
        return Accept(code, CountedForm(19, text));
    }
    return Accept(code, CountedForm(31, text));
}

} // namespace lubrik
