// Whether a command text begins with a keyword, in any case. Most texts an
// encoder is offered begin with another letter: the first byte turns them
// away before the full comparison.
#pragma once

#include "platform/no_case.h"

#include <string_view>

namespace lubrik {

// `keyword` begins with an ASCII letter.
inline bool BeginsWithKeyword(std::string_view text, std::string_view keyword)
{
    constexpr char kCaseBit = 0x20;
    return !text.empty() && (text.front() | kCaseBit) == (keyword.front() | kCaseBit) &&
           platform::StartsWithNoCase(text, keyword);
}

} // namespace lubrik
