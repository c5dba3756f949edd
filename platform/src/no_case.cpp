#include "platform/no_case.h"

#include "platform/double_byte.h"

namespace platform {
namespace {

enum class Bytes { Text936, FileName };

char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Walks `text` and tells for each byte whether it is the trail byte of a
// code page 936 character, which never folds. File names have none.
template <typename Visit> void ForEachFoldable(std::string_view text, Bytes kind, Visit visit)
{
    bool trail = false;
    for (size_t i = 0; i < text.size(); ++i) {
        visit(i, !trail);
        trail = kind == Bytes::Text936 && !trail && IsDoubleByteLead(static_cast<unsigned char>(text[i]));
    }
}

// Compares the first `count` bytes of both texts; both must be that long.
// While the texts agree, a byte is a trail byte in both or in neither.
bool EqualPrefixNoCase(std::string_view a, std::string_view b, size_t count, Bytes kind)
{
    bool trail = false;
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i] && (trail || FoldUpper(a[i]) != FoldUpper(b[i])))
            return false;
        trail = kind == Bytes::Text936 && !trail && IsDoubleByteLead(static_cast<unsigned char>(a[i]));
    }
    return true;
}

std::string Upper(std::string_view text, Bytes kind)
{
    std::string upper(text);
    ForEachFoldable(text, kind, [&](size_t i, bool foldable) {
        if (foldable)
            upper[i] = FoldUpper(upper[i]);
    });
    return upper;
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Names are mostly written as they were defined: the same bytes first.
    return a.size() == b.size() && (a == b || EqualPrefixNoCase(a, b, a.size(), Bytes::Text936));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualPrefixNoCase(text, prefix, prefix.size(), Bytes::Text936);
}

std::string ToUpperAscii(std::string_view text)
{
    return Upper(text, Bytes::Text936);
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    // While the texts agree, a byte is a trail byte in both or in neither:
    // no lead byte is a letter.
    bool trail = false;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(trail ? a[i] : FoldUpper(a[i]));
        const auto y = static_cast<unsigned char>(trail ? b[i] : FoldUpper(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
        trail = !trail && IsDoubleByteLead(x);
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool PathEqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && EqualPrefixNoCase(a, b, a.size(), Bytes::FileName);
}

bool PathStartsWithNoCase(std::string_view path, std::string_view prefix)
{
    return path.size() >= prefix.size() && EqualPrefixNoCase(path, prefix, prefix.size(), Bytes::FileName);
}

std::string PathKeyNoCase(std::string_view path)
{
    return Upper(path, Bytes::FileName);
}

} // namespace platform
