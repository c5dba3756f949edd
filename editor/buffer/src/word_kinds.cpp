#include "editor/word_kinds.h"

#include "platform/double_byte.h"

#include <algorithm>
#include <cctype>

namespace editor {

namespace {

int Size(std::string_view text)
{
    return static_cast<int>(text.size());
}

// A character start at or a little before `column`, found backwards so that
// the walk to the column does not start at the line's start: after a byte
// that is no lead of a code page 936 pair a character starts (the byte ends
// a character either way); in UTF-8 a byte that continues no sequence starts one.
int NearbyCharStart(std::string_view text, int column, TextEncoding encoding)
{
    for (int at = std::min(column, Size(text)) - 1; at >= 0; --at) {
        const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
        if (encoding == TextEncoding::Utf8 && (c & 0xC0) != 0x80)
            return at;
        if (encoding == TextEncoding::CodePage936 && !platform::IsDoubleByteLead(c))
            return at + 1;
    }
    return 0;
}

bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '@' || c == '_' || c == '#' || c == '`' || c == '\'' || c == '"';
}

} // namespace

ByteKind KindAt(std::string_view text, int column, TextEncoding encoding)
{
    const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(column)]);
    if (c == ' ' || c == '\t')
        return ByteKind::Blank;
    if (CharLengthAt(text, column, encoding) > 1)
        return ByteKind::Multibyte;
    return IsWordByte(c) ? ByteKind::Word : ByteKind::Other;
}

int PreviousCharStart(std::string_view text, int column, TextEncoding encoding)
{
    // The character before the column starts before it.
    int start = NearbyCharStart(text, std::min(column, Size(text)) - 1, encoding);
    for (int at = start; at < column && at < Size(text); at += CharLengthAt(text, at, encoding))
        start = at;
    return start;
}

int PreviousWordStart(std::string_view text, int column, TextEncoding encoding)
{
    int found = 0;
    ByteKind previous = ByteKind::Blank;
    for (int at = 0; at < column && at < Size(text); at += CharLengthAt(text, at, encoding)) {
        const ByteKind kind = KindAt(text, at, encoding);
        if (kind != previous && kind != ByteKind::Blank)
            found = at;
        previous = kind;
    }
    return found;
}

int NextWordStart(std::string_view text, int column, TextEncoding encoding)
{
    ByteKind previous = ByteKind::Blank;
    for (int at = 0; at < Size(text); at += CharLengthAt(text, at, encoding)) {
        const ByteKind kind = KindAt(text, at, encoding);
        if (at > column && kind != previous && kind != ByteKind::Blank)
            return at;
        previous = kind;
    }
    return Size(text);
}

int FirstWordStart(std::string_view text)
{
    for (int at = 0; at < Size(text); ++at)
        if (text[static_cast<size_t>(at)] != ' ' && text[static_cast<size_t>(at)] != '\t')
            return at;
    return Size(text);
}

} // namespace editor
