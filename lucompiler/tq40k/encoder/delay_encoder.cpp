// DELAY(n.fff): seconds and up to three digits of fraction.
#include "commands/encoded_command.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {
namespace {

constexpr int kMaxDelaySeconds = 15;
constexpr size_t kFractionDigits = 3;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int CTQ40K::EncodeDelayCommand(int line, std::string_view text, std::string& code)
{
    if (!StartsWith(text, "DELAY("))
        return 0;
    size_t position = 6;
    const size_t wholeStart = position;
    long whole = 0;
    while (position < text.size() && IsDigit(text[position])) {
        // Adding stops once the value is past 15, so a long run of digits cannot overflow, yet the
        // result still fails the range check below.
        if (whole <= kMaxDelaySeconds)
            whole = whole * 10 + (text[position] - '0');
        ++position;
    }
    std::string_view digits = text.substr(wholeStart, position - wholeStart);
    if (!digits.empty() && whole > kMaxDelaySeconds)
        return ReportCounted(line, "error LU0143: n exceeds range(0-15) in command \"delay(n)\".");
    std::string_view fraction;
    if (position < text.size() && text[position] == '.') {
        const size_t fractionStart = ++position;
        while (position < text.size() && IsDigit(text[position]))
            ++position;
        // Digits past the third are skipped, not rounded: 1.23456 keeps 123. The range check saw
        // only the whole seconds, so 15.999 passes.
        fraction = text.substr(fractionStart, std::min(position - fractionStart, kFractionDigits));
    }
    if (position >= text.size() || text[position] != ')')
        return 0;
    // The digits go out as text with a mark after each part: DELAY(1.5) becomes 1@5@, DELAY(2)
    // becomes 2@@ and DELAY(.5) becomes @5@.
    std::string operand(digits);
    operand.append("@").append(fraction).append("@");
    return Accept(code, CountedForm(6, operand));
}

} // namespace lubrik
