/*
 * Formats in two passes: the first only measures, the second writes into a string of that size.
 * Each pass consumes its argument list, hence the copy.
 */
#include "messages/format.h"

#include <cstdarg>
#include <cstdio>

namespace vawen {

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list counting;
    va_copy(counting, args);
    int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.pop_back();
    }
    va_end(args);
    return text;
}

} // namespace vawen
