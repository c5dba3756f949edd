#include "commands/delay_counters.h"

#include "commands/encoded_command_reader.h"
#include "reader/number_parsers.h"

#include <algorithm>
#include <string>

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
    std::string fraction(NextField(operand).substr(0, 3));
    fraction.resize(3, '0');
    const int seconds = DigitsValue(whole);
    const int milliseconds = DigitsValue(fraction);
    if (!whole.empty() && seconds == 0 && milliseconds == 0)
        return std::nullopt;
    const int eightMsSteps = (milliseconds % 100 + 4) / 8;
    return DelayCounters{eightMsSteps == 0 ? 15 : 16 - eightMsSteps, 15 - milliseconds / 100, 15 - seconds};
}

} // namespace lubrik
