// A place in a document's text: a 0-based line and a byte column. Columns
// never fall on the second byte of a double-byte character; display columns
// (tabs expanded) are the painter's business.
#pragma once

#include <compare>
#include <ostream>

namespace editor {

struct TextPosition {
    int line = -1;
    int column = -1;

    static constexpr TextPosition Invalid() { return {}; }
    constexpr bool IsValid() const { return line >= 0 && column >= 0; }
    friend constexpr auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// From `start` up to, not including, `end`; start <= end.
struct TextRange {
    TextPosition start;
    TextPosition end;

    constexpr bool IsEmpty() const { return start == end; }
    friend constexpr bool operator==(const TextRange&, const TextRange&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TextPosition& position)
{
    return out << '(' << position.line << ',' << position.column << ')';
}

} // namespace editor
