// How one raw line of a script becomes the text the section parsers see.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lubrik {

constexpr size_t kMaxLineLength = 1000;

// Each tab becomes blanks up to the next multiple of 8 columns (from 0).
// The result replaces `expanded`, whose buffer a reader reuses line after line.
void ExpandTabs(std::string_view line, std::string& expanded);

// Cuts the line at its first ';', removes white space at both ends and
// upper-cases it. `column` (1-based) grows by each leading character removed.
void PrepareLine(std::string& line, int& column);

// The prepared line as a view of the raw one, when preparing it changes
// none of the bytes it keeps: no tab or other white space but blanks
// inside, no lower-case letter, nothing illegal (most lines of a script).
// `column` then grows as in PrepareLine. Nothing when the line needs
// ExpandTabs, PrepareLine and FindIllegalCharacter.
std::optional<std::string_view> PrepareInPlace(std::string_view raw, int& column);

// Turns white space into blanks and answers the position of the first
// character a script may not hold, or npos.
size_t FindIllegalCharacter(std::string& line);

// Splits a text into lines at LF, CR LF or a CR alone. A CR before its LF
// stays in the line, where it counts towards the length and is trimmed
// as white space.
template <typename LineFunction> void ForEachLine(std::string_view text, LineFunction onLine)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t lineFeed = text.find('\n', start);
        if (lineFeed == std::string_view::npos)
            lineFeed = text.size();
        // The CR of a CR LF is not looked for: it is the LF that ends the line.
        const size_t crSearchEnd = lineFeed < text.size() && lineFeed > start ? lineFeed - 1 : lineFeed;
        const size_t lone = text.substr(start, crSearchEnd - start).find('\r');
        const size_t end = lone == std::string_view::npos ? lineFeed : start + lone;
        onLine(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace lubrik
