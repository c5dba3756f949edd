// How one raw line of a script becomes the text the section parsers see.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lubrik {

constexpr size_t kMaxLineLength = 1000;

// Each tab becomes blanks up to the next multiple of 8 columns (from 0).
std::string ExpandTabs(std::string_view line);

// Cuts the line at its first ';', removes white space at both ends and
// upper-cases it. `column` (1-based) grows by each leading character removed.
void PrepareLine(std::string& line, int& column);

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
        size_t end = start;
        while (end < text.size() && text[end] != '\n' &&
               !(text[end] == '\r' && (end + 1 >= text.size() || text[end + 1] != '\n')))
            ++end;
        onLine(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace lubrik
