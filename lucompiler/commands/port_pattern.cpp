/*
 * Collects the four pin characters of a port test and drops the slashes, so that [1/X/0/D] and
 * [1X0D] both give 1X0D.
 */
#include "commands/port_pattern.h"

namespace lubrik {

std::optional<std::string> ReadPortPattern(std::string_view text, size_t& end)
{
    if (text.empty() || text[0] != '[')
        return std::nullopt;
    std::string pattern;
    size_t i = 1;
    for (; i < text.size() && pattern.size() < 4; ++i) {
        char c = text[i];
        if (c == '/')
            continue;
        if (c != 'D' && c != 'X' && c != '1' && c != '0')
            return std::nullopt;
        pattern += c;
    }
    while (i < text.size() && text[i] == '/')
        ++i;
    if (pattern.size() != 4 || i >= text.size() || text[i] != ']')
        return std::nullopt;
    // Set only on success; after a refusal the caller's value is unchanged.
    end = i + 1;
    return pattern;
}

} // namespace lubrik
