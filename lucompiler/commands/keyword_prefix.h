// Whether a command text begins with a keyword, in any case. Most texts an
// encoder is offered begin with another letter: the first byte turns them
// away before the full comparison.
#pragma once

#include <string_view>

namespace lubrik {

// `keyword` is made of ASCII letters. A text byte after a double-byte lead
// byte would not fold, but a lead byte is no letter: the text differs from
// the keyword there already. So a fold of the ASCII letters alone answers
// as the code page's comparison does.
inline bool BeginsWithKeyword(std::string_view text, std::string_view keyword)
{
    constexpr char kCaseBit = 0x20;
    const auto folded = [&](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - kCaseBit) : c; };
    if (text.size() < keyword.size())
        return false;
    for (size_t i = 0; i < keyword.size(); ++i)
        if (folded(text[i]) != folded(keyword[i]))
            return false;
    return true;
}

} // namespace lubrik
