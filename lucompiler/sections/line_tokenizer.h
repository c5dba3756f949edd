// Splits a prepared source line at blanks. A section parser takes the first
// word and may go on taking the further words of the same line.
#pragma once

#include "reader/eight_bytes.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lubrik {

struct LineToken {
    std::string_view text;
    int offset; // from the start of the line
};

class LineTokenizer {
public:
    explicit LineTokenizer(std::string_view line) : line_(line) {}

    std::optional<LineToken> Next()
    {
        const char* const bytes = line_.data();
        const size_t size = line_.size();
        size_t start = position_;
        while (start < size && bytes[start] == ' ')
            ++start;
        position_ = start < size ? FindBlank(bytes, start + 1, size) : size;
        if (start >= size)
            return std::nullopt;
        return LineToken{line_.substr(start, position_ - start), static_cast<int>(start)};
    }

private:
    // Eight bytes at a time: words are mostly longer than a few bytes. The
    // first blank of a word is its lowest byte that turns zero when xored
    // with blanks (the borrow can only mark bytes above it).
    static size_t FindBlank(const char* bytes, size_t at, size_t size)
    {
        for (; at + 8 <= size; at += 8) {
            const uint64_t word = eight_bytes::Load(bytes + at) ^ eight_bytes::Spread(' ');
            if (const uint64_t zeros = eight_bytes::LowestZeroByte(word))
                return at + std::countr_zero(zeros) / 8;
        }
        while (at < size && bytes[at] != ' ')
            ++at;
        return at;
    }

    std::string_view line_;
    size_t position_ = 0;
};

} // namespace lubrik
