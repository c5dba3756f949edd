#include "editor/word_kinds.h"

#include <cctype>

namespace editor {

namespace {

int Size(std::string_view text)
{
    return static_cast<int>(text.size());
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
    int start = 0;
    for (int at = 0; at < column && at < Size(text); at += CharLengthAt(text, at, encoding))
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
