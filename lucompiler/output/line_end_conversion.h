// LF line ends made CR LF on the way to a file, a block of bytes at a time.
// Where the processor can shuffle bytes, each half block is spread by a
// table entry chosen by its line ends, with no branch on where they fall;
// elsewhere a block without a line end is copied whole, and the copying goes
// on from each line end found.
#pragma once

#include "output/line_end_count.h"

#include <cstddef>
#include <string_view>

namespace lubrik {

// The room ConvertLineEnds needs for `size` bytes: every LF may gain a CR,
// and whole blocks are stored, up to a block past the end.
template <class L = LineEndLanes> constexpr size_t ConvertedRoom(size_t size) { return 2 * size + L::kBytes; }

// Copies the text with a CR before every LF; text that already carries CR LF
// (a host macro body) keeps it. `byteBefore` is the byte that came before
// the text. Returns the size of the copy.
template <class L = LineEndLanes> size_t ConvertLineEndsBlockwise(std::string_view text, char byteBefore, char* out)
{
    const char* in = text.data();
    const char* const end = in + text.size();
    char* const start = out;
    const auto convertLineEnd = [&] {
        const char previous = in == text.data() ? byteBefore : in[-1];
        if (previous != '\r')
            *out++ = '\r';
        *out++ = '\n';
        ++in;
    };
    while (end - in >= L::kBytes) {
        const typename L::Marks lineEnds = L::CopyMarkingLineEnds(out, in);
        if (lineEnds == 0) {
            in += L::kBytes;
            out += L::kBytes;
            continue;
        }
        const int unchanged = L::FirstMarked(lineEnds);
        in += unchanged;
        out += unchanged;
        convertLineEnd();
    }
    while (in != end) {
        if (*in == '\n')
            convertLineEnd();
        else
            *out++ = *in++;
    }
    return static_cast<size_t>(out - start);
}

// The same by byte shuffles; only where ShufflesBytes().
size_t ConvertLineEndsShuffled(std::string_view text, char byteBefore, char* out);
bool ShufflesBytes();

// The conversion the files use: by shuffles where the processor has them.
inline size_t ConvertLineEnds(std::string_view text, char byteBefore, char* out)
{
    static const bool shuffles = ShufflesBytes();
    return shuffles ? ConvertLineEndsShuffled(text, byteBefore, out) : ConvertLineEndsBlockwise(text, byteBefore, out);
}

} // namespace lubrik
