// Splits a prepared source line at blanks. A section parser takes the first
// word and may go on taking the further words of the same line.
#pragma once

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
        while (position_ < line_.size() && line_[position_] == ' ')
            ++position_;
        if (position_ >= line_.size())
            return std::nullopt;
        size_t start = position_;
        while (position_ < line_.size() && line_[position_] != ' ')
            ++position_;
        return LineToken{line_.substr(start, position_ - start), static_cast<int>(start)};
    }

private:
    std::string_view line_;
    size_t position_ = 0;
};

} // namespace lubrik
