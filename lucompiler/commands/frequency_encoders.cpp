// FREQ=nK and the voice options FREQ=, TEMPO= and VOL=.
#include "commands/encoded_command.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace lubrik {
namespace {

bool AllOf(std::string_view text, std::string_view allowed)
{
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// The digits of "FREQ=<digits and points>K" when their value is not zero.
std::optional<std::string_view> FrequencyDigits(std::string_view text)
{
    if (!StartsWith(text, "FREQ=") || text.size() < 7 || text.back() != 'K')
        return std::nullopt;
    std::string_view digits = text.substr(5, text.size() - 6);
    if (!AllOf(digits, "0123456789.") || std::strtod(std::string(digits).c_str(), nullptr) == 0.0)
        return std::nullopt;
    return digits;
}

std::string OptionForm(char letter, std::string_view digits)
{
    return CountedForm(15, std::string{letter, '@'}.append(digits));
}

} // namespace

int EncodeFreqCommand(int line, std::string_view text, std::string& code)
{
    std::optional<std::string_view> digits = FrequencyDigits(text);
    if (!digits)
        return 0;
    long whole = std::strtol(std::string(*digits).c_str(), nullptr, 10);
    if (whole < 2 || whole > 22) {
        ReportCompileError(line, "error LU0086: n exceeds range(2-22) in Freq=nK.");
        return 0;
    }
    int rate = 0;
    for (int candidate : {6, 8, 10, 12, 16, 22}) {
        if (StartsWith(*digits, std::to_string(candidate))) {
            rate = candidate;
            break;
        }
    }
    int length = Accept(code, OptionForm('F', *digits));
    if (length != 0)
        Context().command.frequencyRate = rate;
    return length;
}

int EncodeFreqTempoVolCommand(std::string_view text, std::string& code)
{
    if (std::optional<std::string_view> digits = FrequencyDigits(text))
        return Accept(code, OptionForm('F', *digits));
    if (StartsWith(text, "TEMPO=") && AllOf(text.substr(6), "0123456789"))
        return Accept(code, OptionForm('T', text.substr(6)));
    if (StartsWith(text, "VOL=") && AllOf(text.substr(4), "0123456789"))
        return Accept(code, OptionForm('V', text.substr(4)));
    return 0;
}

} // namespace lubrik
