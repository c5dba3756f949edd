// The line lexer's loop, shared by the plain scan of a line and the scans
// that leave marks along long lines and stop where an earlier scan agrees.
#pragma once

#include "editor/edit_line.h"
#include "editor/text_encoding.h"

#include "platform/double_byte.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace editor::lexer_loop {

inline constexpr size_t kNoWatch = SIZE_MAX;
// What a watch answers to end the scan where it stands.
inline constexpr size_t kStop = 0;

struct Run {
    uint32_t state = 0; // after the line, or where the watch stopped it
    bool stopped = false;
};

inline bool IsMark(unsigned char c)
{
    return c == '/' || c == '*' || c == ';' || c == '"' || c >= 0x80;
}

inline bool At(std::string_view text, size_t i, std::string_view what)
{
    return text.substr(i, what.size()) == what;
}

// Lexes `text` from `from` in `state`: from 0 at the line's start, or from a
// byte where the loop stood before, past the line's first non-blank. At each
// byte the loop stands on past the first non-blank, from `watchAt` on,
// watch(byte, state) answers the next byte to watch from, or kStop.
template <typename Watch>
Run RunLexer(std::string_view text, size_t from, uint32_t state, TextEncoding encoding, size_t watchAt, Watch&& watch)
{
    constexpr std::string_view kGeneratedStart = "{{VARLO_";
    constexpr std::string_view kGeneratedEnd = "}}VARLO_";
    const bool pairs = encoding == TextEncoding::CodePage936;
    const size_t size = text.size();
    size_t i = from;
    size_t lineStart = SIZE_MAX; // where "//" may open or close a generated region
    if (from == 0) {
        while (i < size && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        lineStart = i;
    }
    for (; i < size; ++i) {
        if (i >= watchAt && i != lineStart) {
            watchAt = watch(i, state);
            if (watchAt == kStop)
                return {state, true};
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsMark(c))
            continue;
        if (c >= 0x80) {
            // UTF-8 bytes are never marks; a code page 936 pair takes the byte after its lead.
            if (pairs && platform::IsDoubleByteLead(c) && i + 1 < size)
                ++i;
            continue;
        }
        const bool slashNext = i + 1 < size && text[i + 1] == '/';
        if (state & kLineInComment) {
            if (c == '*' && slashNext) {
                state &= ~kLineInComment;
                ++i;
            }
            continue;
        }
        if (state & kLineInString) {
            if (c == '"')
                state &= ~kLineInString;
            continue;
        }
        if (c == '/' && slashNext) {
            if (i == lineStart && At(text, i + 2, kGeneratedStart))
                state |= kLineInGenerated;
            else if (i == lineStart && At(text, i + 2, kGeneratedEnd))
                state &= ~kLineInGenerated;
            break; // the rest is a comment
        }
        if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            state |= kLineInComment;
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            state |= kLineInString;
        }
    }
    return {state, false};
}

} // namespace editor::lexer_loop
