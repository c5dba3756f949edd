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
        bool crLf = bytes.substr(stop, 2) == "\r\n";
        pos = stop + (crLf ? 2 : 1);
    }
    return lines;
}

std::int32_t ReadDecimal(std::string_view text)
{
    size_t pos = text.find_first_not_of(" \t\r\n\v\f");
    if (pos == std::string_view::npos)
        return 0;
    bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+')
        ++pos;
    std::uint32_t value = 0; // unsigned, so that long digit runs wrap instead of overflowing
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10 + std::uint32_t(text[pos] - '0');
    return std::int32_t(negative ? 0u - value : value);
}

std::uint32_t ParseNumberText(std::string_view text)
{
    if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::uint32_t(ReadDecimal(text));
    std::uint32_t value = 0;
    for (char c : text.substr(2)) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0)
            break;
        value = value * 16 + std::uint32_t(digit);
    }
    return value;
}

void AppendNameList(std::string_view text, std::vector<std::string>& names, size_t& widestName)
{
    for (std::string_view field : SplitFields(text, ',')) {
        if (field.empty())
            return;
        std::string_view name = TrimBlanks(field);
        names.emplace_back(name);
        widestName = std::max(widestName, name.size());
    }
}

} // namespace debugger
