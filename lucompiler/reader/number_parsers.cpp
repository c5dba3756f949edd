/*
 * Reads numbers from script text, with one digit loop step and one overflow rule shared by three
 * parsers. The two that take a terminator collect digits, then check the character that follows
 * and last the range, so a wrong character is reported before a value out of range. They answer -1
 * on failure and, when given a name, leave the reason in the context's error message. The literal
 * parser must use up its whole text and leaves no message.
 */
#include "reader/number_parsers.h"

#include "compiler/compile_context.h"

#include <cstdint>
#include <limits>
#include <string>

namespace lubrik {
namespace {

constexpr uint64_t kSaturated = 0xFFFFFFFFull;

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Above every base used here, so any other character ends the digits.
    return 99;
}

bool IsDigitOf(char c, int base)
{
    return DigitValue(c) < base;
}

void Accumulate(uint64_t& value, char c, int base)
{
    value = value * base + DigitValue(c);
    // Clamping after each digit keeps a long run of digits from wrapping round 64 bits to a small
    // value.
    if (value > kSaturated)
        value = kSaturated;
}

bool IsOperatorChar(char c)
{
    return std::string_view("()[]{}=/.?:+-&|^!#@<>").find(c) != std::string_view::npos;
}

// The character after the number must end it; otherwise the message names
// the missing terminator or the unexpected character.
bool CheckEnd(std::string_view text, size_t position, bool ended, char terminator, const char* name)
{
    if (ended)
        return true;
    if (name) {
        if (position >= text.size())
            Context().errorMessage = std::string("need ") + terminator + " after " + name + "Value !!!";
        else
            Context().errorMessage = std::string("error LU0084: Unexpected character in \"") + name + "\".";
    }
    return false;
}

int CheckRange(bool empty, uint64_t value, const char* name, NumberRange range)
{
    // No digits count as -1: a minimum of 0 rejects them, a minimum of -1 lets them through with
    // the same answer as a failure.
    int64_t number = empty ? -1 : static_cast<int64_t>(value);
    if (number < range.minimum || number > range.maximum) {
        if (name)
            Context().errorMessage = std::string(name) + " : range must at " + std::to_string(range.maximum) +
                                     " to " + std::to_string(range.minimum);
        return -1;
    }
    return static_cast<int>(number);
}

} // namespace

int ParseLuNumber(std::string_view text, char terminator, const char* name, NumberRange range)
{
    size_t terminatorAt = terminator == '\0' ? text.size() : text.find(terminator);
    bool hasTerminator = terminatorAt != std::string_view::npos;

    int base = 10;
    size_t position = 0;
    size_t suffixAt = std::string_view::npos;
    // The prefix goes first, so "0X1B" is 27 and its B a digit. Without it, the letter before the
    // first terminator sets the base: "1010B," up to ',' is 10. Upper case is expected.
    if (text.substr(0, 2) == "0X") {
        base = 16;
        position = 2;
    } else if (hasTerminator && terminatorAt > 0 &&
               (text[terminatorAt - 1] == 'H' || text[terminatorAt - 1] == 'B')) {
        base = text[terminatorAt - 1] == 'H' ? 16 : 2;
        suffixAt = terminatorAt - 1;
    }

    uint64_t value = 0;
    size_t start = position;
    while (position < text.size() && position != suffixAt && IsDigitOf(text[position], base))
        Accumulate(value, text[position++], base);
    bool empty = position == start;
    // Reached only if every character before the suffix was a digit of the base; "12B," stops at
    // the 2 and fails the end check.
    if (position == suffixAt)
        ++position;

    bool ended = position < text.size() ? text[position] == terminator : terminator == '\0';
    if (!CheckEnd(text, position, ended, terminator, name))
        return -1;
    return CheckRange(empty, value, name, range);
}

int ParseDecimal(std::string_view text, int terminator, const char* name, NumberRange range)
{
    uint64_t value = 0;
    size_t position = 0;
    // A leading 0 is the whole number: "07" stops before the 7, which then has to pass as the end.
    if (!text.empty() && text[0] == '0')
        position = 1;
    else
        while (position < text.size() && IsDigitOf(text[position], 10))
            Accumulate(value, text[position++], 10);
    bool empty = position == 0;

    bool ended;
    // Here an operator or the end of the text closes the number: "12+3" gives 12, "12A" fails.
    if (terminator == kNoTerminator)
        ended = position >= text.size() || IsOperatorChar(text[position]);
    else
        ended = position < text.size() ? text[position] == static_cast<char>(terminator) : terminator == '\0';
    if (!CheckEnd(text, position, ended, static_cast<char>(terminator), name))
        return -1;
    return CheckRange(empty, value, name, range);
}

int ParseNumberLiteral(std::string_view text)
{
    if (!text.empty() && text[0] == '#')
        text.remove_prefix(1);
    if (text.empty())
        return -1;
    int base = 10;
    // A last B is a suffix, not a hex digit: "1B" is 1, "1BH" is 27 and "#1111B" is 15.
    if (text.back() == 'B' || text.back() == 'H') {
        base = text.back() == 'B' ? 2 : 16;
        text.remove_suffix(1);
        if (text.empty())
            return -1;
    }
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigitOf(c, base))
            return -1;
        Accumulate(value, c, base);
    }
    // Clamped, so a huge literal cannot turn negative and pass for the -1 of a failure.
    return value > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(value);
}

} // namespace lubrik
