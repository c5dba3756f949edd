/*
 * Formats message texts with a small subset of printf, taking typed arguments in order. FormatText
 * and ConversionLetters walk a format with the same ParseSpecifier, so the letters compared for an
 * override are the ones that later consume arguments.
 */
#include "assembler/text_format.h"

#include <algorithm>
#include <cstdio>

namespace assembler {

namespace {

// Widths beyond this come only from a malformed format; a message needs no more.
constexpr int kMaxWidth = 64;

struct Specifier {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    // Stays 0 when the format ends before a conversion letter.
    char conversion = 0;
    size_t length = 0; // characters of the format the specifier spans, '%' included
};

// Reads the specifier that starts at format[at] == '%'.
Specifier ParseSpecifier(std::string_view format, size_t at)
{
    Specifier specifier;
    size_t i = at + 1;
    // Flags may come in either order and repeat: "%-08d" gives both flags, width 8 and length 5.
    for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i)
        (format[i] == '-' ? specifier.leftAlign : specifier.zeroPad) = true;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
        specifier.width = std::min(kMaxWidth, specifier.width * 10 + (format[i] - '0'));
    if (i < format.size())
        specifier.conversion = format[i++];
    specifier.length = i - at;
    return specifier;
}

bool IsConversion(char c)
{
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'c' || c == 's';
}

// A missing argument prints as 0 or as empty text. Numbers are narrowed to int or unsigned first,
// so upper bits of a long long are dropped.
std::string Convert(const Specifier& specifier, const FormatArg* arg)
{
    char buffer[32];
    long long number = arg ? arg->Number() : 0;
    switch (specifier.conversion) {
    case 's':
        return std::string(arg ? arg->Text() : std::string_view());
    case 'c':
        return std::string(1, static_cast<char>(number));
    case 'd':
    case 'i':
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(number));
        return buffer;
    case 'u':
        std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(number));
        return buffer;
    case 'x':
        std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(number));
        return buffer;
    default:
        std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(number));
        return buffer;
    }
}

void AppendPadded(std::string& out, const Specifier& specifier, std::string value)
{
    int pad = specifier.width - static_cast<int>(value.size());
    // Width is a minimum: a longer value is never cut.
    if (pad <= 0) {
        out += value;
    } else if (specifier.leftAlign) {
        out += value;
        out.append(pad, ' ');
    } else if (specifier.zeroPad && specifier.conversion != 's' && specifier.conversion != 'c') {
        // Zeros go behind the sign: "-5" at width 4 becomes "-005".
        size_t sign = !value.empty() && value[0] == '-' ? 1 : 0;
        value.insert(sign, static_cast<size_t>(pad), '0');
        out += value;
    } else {
        out.append(pad, ' ');
        out += value;
    }
}

} // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    const FormatArg* next = args.begin();
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        Specifier specifier = ParseSpecifier(format, i);
        // Only a bare "%%" collapses; "%5%" is copied as written.
        if (specifier.conversion == '%' && specifier.length == 2) {
            out += '%';
        } else if (IsConversion(specifier.conversion)) {
            // Surplus arguments are ignored.
            const FormatArg* arg = next != args.end() ? next++ : nullptr;
            AppendPadded(out, specifier, Convert(specifier, arg));
        } else {
            out.append(format.substr(i, specifier.length)); // not a conversion: shown as written
        }
        // The length is at least 1, which keeps the loop moving.
        i += specifier.length;
    }
    return out;
}

// Lists the argument-consuming letters in order: "%d of %-5s%%" gives "ds".
std::string ConversionLetters(std::string_view format)
{
    std::string letters;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        Specifier specifier = ParseSpecifier(format, i);
        if (IsConversion(specifier.conversion))
            letters += specifier.conversion;
        i += specifier.length;
    }
    return letters;
}

} // namespace assembler
