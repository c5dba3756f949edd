/*
 * Cuts text into pieces and reads numbers from it. The trimming and splitting functions return
 * views into the caller's bytes, so that buffer must outlive the results; AppendNameList is the
 * one that copies names into strings. The number readers all end in ReadDigits, which yields both
 * the value modulo 2^32 and whether the unwrapped value passes a limit, so ParseNumberText and
 * NumberTextAbove agree on which digits count.
 */
#include "lu_text/text_fields.h"

#include <algorithm>

namespace debugger {

std::string_view TrimBlanks(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        size_t stop = text.find(separator);
        fields.push_back(text.substr(0, stop));
        // Tested after the push, so the rest of the text is a field too: empty text gives one
        // empty field.
        if (stop == std::string_view::npos)
            return fields;
        text.remove_prefix(stop + 1);
    }
}

std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while ((pos = text.find_first_not_of(", \t", pos)) != std::string_view::npos) {
        size_t stop = text.find_first_of(", \t", pos);
        // With no separator left, stop is npos; substr then clamps the length, and the next search
        // from npos finds nothing and ends the loop.
        words.push_back(text.substr(pos, stop - pos));
        pos = stop;
    }
    return words;
}

std::vector<std::string_view> SplitTextLines(std::string_view bytes, size_t maxLength)
{
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos)
            stop = bytes.size();
        lines.push_back(bytes.substr(pos, std::min(stop - pos, maxLength)));
        // When no line end was found, stop equals the size and substr gives an empty view. A final
        // line end adds no empty line: "a\n" gives one line, "a\n\nb" three.
        bool crLf = bytes.substr(stop, 2) == "\r\n";
        pos = stop + (crLf ? 2 : 1);
    }
    return lines;
}

namespace {

bool HasHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The leading digits of `text` in `base`, and whether their whole value
// stands above `limit`.
struct DigitRun {
    std::uint32_t wrapped = 0; // modulo 2^32, as a 32-bit read takes it
    bool above = false;
};

DigitRun ReadDigits(std::string_view text, unsigned base, std::uint64_t limit)
{
    DigitRun run;
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'                 ? c - '0'
                          : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                               : -1;
        if (digit < 0)
            break;
        run.wrapped = run.wrapped * base + static_cast<std::uint32_t>(digit);
        // Once past the limit, value stops growing. Callers pass limits of at most 32 bits, so the
        // 64-bit product cannot overflow however many digits follow, while wrapped goes on taking
        // them all.
        if (!run.above) {
            value = value * base + static_cast<std::uint64_t>(digit);
            run.above = value > limit;
        }
    }
    return run;
}

// ReadDecimal's digits after the white space and the sign.
std::string_view DecimalDigits(std::string_view text, bool& negative)
{
    negative = false;
    const size_t pos = text.find_first_not_of(" \t\r\n\v\f");
    if (pos == std::string_view::npos)
        return {};
    text.remove_prefix(pos);
    negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::int32_t ReadDecimal(std::string_view text)
{
    bool negative;
    const std::uint32_t value = ReadDigits(DecimalDigits(text, negative), 10, 0).wrapped;
    // Negates modulo 2^32: "-1" gives 0xFFFFFFFF, which becomes -1.
    return std::int32_t(negative ? 0u - value : value);
}

std::uint32_t ParseNumberText(std::string_view text)
{
    if (!HasHexPrefix(text))
        return std::uint32_t(ReadDecimal(text));
    return ReadDigits(text.substr(2), 16, 0).wrapped;
}

bool NumberTextAbove(std::string_view text, std::uint32_t limit)
{
    if (HasHexPrefix(text))
        return ReadDigits(text.substr(2), 16, limit).above;
    bool negative;
    const DigitRun run = ReadDigits(DecimalDigits(text, negative), 10, limit);
    // ReadDigits sees only the magnitude, so "-5" against limit 3 comes back as above and the sign
    // must overrule it.
    return !negative && run.above;
}

void AppendNameList(std::string_view text, std::vector<std::string>& names, size_t& widestName)
{
    for (std::string_view field : SplitFields(text, ',')) {
        // Tested before trimming: "a,,b" stops after "a", while "a, ,b" appends an empty name for
        // the blank and goes on.
        if (field.empty())
            return;
        std::string_view name = TrimBlanks(field);
        names.emplace_back(name);
        widestName = std::max(widestName, name.size());
    }
}

} // namespace debugger
