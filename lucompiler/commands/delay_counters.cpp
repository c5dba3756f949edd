#include "commands/delay_counters.h"

#include "commands/encoded_command_reader.h"
#include "reader/number_parsers.h"

#include <algorithm>

namespace lubrik {
namespace {

// The encoder writes decimal digits; anything else counts as 0.
int DigitsValue(std::string_view digits)
{
    return std::max(ParseNumberLiteral(digits), 0);
}

} // namespace

std::optional<DelayCounters> ReadDelayCounters(std::string_view operand)
{
    std::string_view whole = NextField(operand);
    // The fraction's first three digits, filled up with zeros: milliseconds.
    const std::string_view given = NextField(operand).substr(0, 3);
    char fraction[3] = {'0', '0', '0'};
    std::copy(given.begin(), given.end(), fraction);
    const int seconds = DigitsValue(whole);
    const int milliseconds = DigitsValue(std::string_view(fraction, 3));
    if (!whole.empty() && seconds == 0 && milliseconds == 0)
        return std::nullopt;
    const int eightMsSteps = (milliseconds % 100 + 4) / 8;
    return DelayCounters{eightMsSteps == 0 ? 15 : 16 - eightMsSteps, 15 - milliseconds / 100, 15 - seconds};
}

} // namespace lubrik
