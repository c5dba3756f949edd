#include "assembler/text_format.h"

#include <algorithm>
#include <cstdio>

namespace assembler {

namespace {

// Widths beyond this come only from a malformed format; a message needs no more.
constexpr int kMaxWidth = 64;

struct Spec {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    char conversion = 0;
    size_t length = 0; // characters of the format the specifier spans, '%' included
};

// Reads the specifier that starts at format[at] == '%'.
Spec ParseSpec(std::string_view format, size_t at)
{
    Spec spec;
    size_t i = at + 1;
    for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i)
        (format[i] == '-' ? spec.leftAlign : spec.zeroPad) = true;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
        spec.width = std::min(kMaxWidth, spec.width * 10 + (format[i] - '0'));
    if (i < format.size())
        spec.conversion = format[i++];
    spec.length = i - at;
    return spec;
}

bool IsConversion(char c)
{
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'c' || c == 's';
}

std::string Convert(const Spec& spec, const FormatArg* arg)
{
    char buffer[32];
    long long number = arg ? arg->Number() : 0;
    switch (spec.conversion) {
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

void AppendPadded(std::string& out, const Spec& spec, std::string value)
{
    int pad = spec.width - static_cast<int>(value.size());
    if (pad <= 0) {
        out += value;
    } else if (spec.leftAlign) {
        out += value;
        out.append(pad, ' ');
    } else if (spec.zeroPad && spec.conversion != 's' && spec.conversion != 'c') {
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
        Spec spec = ParseSpec(format, i);
        if (spec.conversion == '%' && spec.length == 2) {
            out += '%';
        } else if (IsConversion(spec.conversion)) {
            const FormatArg* arg = next != args.end() ? next++ : nullptr;
            AppendPadded(out, spec, Convert(spec, arg));
        } else {
            out.append(format.substr(i, spec.length)); // not a conversion: shown as written
        }
        i += spec.length;
    }
    return out;
}

std::string ConversionLetters(std::string_view format)
{
    std::string letters;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        Spec spec = ParseSpec(format, i);
        if (IsConversion(spec.conversion))
            letters += spec.conversion;
        i += spec.length;
    }
    return letters;
}

} // namespace assembler
