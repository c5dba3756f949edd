#include "platform/no_case.h"

#include "platform/double_byte.h"

namespace platform {
namespace {

char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Compares the first `count` bytes of both texts; both must be that long.
bool EqualPrefixNoCase(std::string_view a, std::string_view b, size_t count)
{
    bool trail = false;
    for (size_t i = 0; i < count; ++i) {
        if (trail ? a[i] != b[i] : FoldUpper(a[i]) != FoldUpper(b[i]))
            return false;
        trail = !trail && IsDoubleByteLead(static_cast<unsigned char>(a[i]));
    }
    return true;
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && EqualPrefixNoCase(a, b, a.size());
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualPrefixNoCase(text, prefix, prefix.size());
}

std::string ToUpperAscii(std::string_view text)
{
    std::string upper(text);
    bool trail = false;
    for (char& c : upper) {
        if (!trail)
            c = FoldUpper(c);
        trail = !trail && IsDoubleByteLead(static_cast<unsigned char>(c));
    }
    return upper;
}

} // namespace platform
