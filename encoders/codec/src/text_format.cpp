/*
 * Formats printf-style arguments into a string, measuring first and then writing from a copied
 * argument list, because the measuring pass uses up its own.
 */
#include "codec/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace codec {

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

} // namespace codec
