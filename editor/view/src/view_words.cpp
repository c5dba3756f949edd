/*
 * Finds the word or run of like characters under a byte column, as a half-open span. The text is
 * divided into runs from its start, because a double-byte character's second byte cannot be told
 * apart from the middle.
 */
#include "editor/view_words.h"

#include "editor/text_encoding.h"

#include <cctype>

namespace editor {

namespace {

bool StartsWord(unsigned char c)
{
    return std::isalnum(c) || c == '@' || c == '_' || c == '#' || c == '`' || c == '\'' || c == '"' || c == '[' ||
           c == ']';
}

// Opening marks such as "[" are missing here, so they begin a new word, while "]" may close one:
// column 5 of "MOV [R0],A" gives 4..8.
bool ContinuesWord(unsigned char c)
{
    return std::isalnum(c) || c == '@' || c == '_' || c == ']';
}

enum class Run { Blank, Word, Multibyte, Punctuation };

Run RunOf(std::string_view text, int at, TextEncoding encoding)
{
    const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
    if (c == ' ' || c == '\t')
        return Run::Blank;
    if (CharLengthAt(text, at, encoding) > 1)
        return Run::Multibyte;
    return StartsWord(c) ? Run::Word : Run::Punctuation;
}

} // namespace

std::optional<ByteSpan> WordAt(std::string_view text, int column, TextEncoding encoding)
{
    const int size = static_cast<int>(text.size());
    for (int at = 0; at < size && at <= column;) {
        const Run run = RunOf(text, at, encoding);
        int end = at + CharLengthAt(text, at, encoding);
        if (run == Run::Word) {
            while (end < size && ContinuesWord(static_cast<unsigned char>(text[static_cast<size_t>(end)])) &&
                   CharLengthAt(text, end, encoding) == 1)
                end += 1;
        } else if (run != Run::Blank) {
            // Multibyte characters and punctuation group with neighbours of the same kind.
            while (end < size && RunOf(text, end, encoding) == run)
                end += CharLengthAt(text, end, encoding);
        }
        // A column on a blank, or past the text, yields no span.
        if (run != Run::Blank && column < end)
            return ByteSpan{at, end};
        at = end;
    }
    return std::nullopt;
}

} // namespace editor
