// The operand tests every encoder and handler of the voice families uses.
#include "reader/number_parsers.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int Tm3xGenerator::ParseNumber(std::string_view text)
{
    std::string_view digits = text.substr(!text.empty() && text[0] == '#' ? 1 : 0);
    // A suffix with no digits before it reads as 0.
    if (digits == "B" || digits == "H")
        return 0;
    return ParseNumberLiteral(text);
}

bool Tm3xGenerator::IsMemoryVariable(std::string_view text) const
{
    if (text.size() < 2 || text[0] != 'M' || !IsDigit(text[1]))
        return false;
    int number = text[1] - '0';
    size_t at = 2;
    if (at < text.size() && IsDigit(text[at]))
        number = number * 10 + (text[at++] - '0');
    if (number > traits.largestVariable)
        return false;
    std::string_view rest = text.substr(at);
    return rest.empty() || (rest.size() == 3 && rest[0] == '(' && rest[1] >= '0' && rest[1] <= '3' && rest[2] == ')');
}

} // namespace lubrik
