/*
 * Cuts .SYM text into lines, sections, fields and words. The splitting functions return views into
 * the caller's text, so that text must outlive their results; ReadSymSection copies its lines
 * instead. It works on lines already cut by SplitSymLines, so its header number counts those.
 * Trimming and word splitting treat space and tab as blank and no other character.
 */
#include "sym_text.h"

#include "platform/no_case.h"

#include <algorithm>
#include <cstdio>

namespace assembler::sym {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The section buffer holds NUL-terminated lines and an empty string at the end.
constexpr size_t kSectionBufferBytes = 65536;

} // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

SplitField SplitSymField(std::string_view text, std::string_view separator)
{
    size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return {Trim(text), {}, false};
    return {Trim(text.substr(0, at)), Trim(text.substr(at + separator.size())), true};
}

// Empty text gives one empty part, and "A,,B" gives three. The separator must not be empty: it
// would match at once and the loop would not end.
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        SplitField field = SplitSymField(text, separator);
        parts.push_back(field.left);
        if (!field.found)
            return parts;
        text = text.substr(text.find(separator) + separator.size());
    }
}

std::vector<std::string_view> SplitBlanks(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        size_t start = at;
        while (at < text.size() && !IsBlank(text[at]))
            ++at;
        if (at > start)
            words.push_back(text.substr(start, at - start));
    }
    return words;
}

// 5 is 101 in binary and takes three shifts to reach 0, so the result is 3.
unsigned BitLength(std::uint32_t v)
{
    unsigned bits = 0;
    for (; v != 0; v >>= 1)
        ++bits;
    return bits;
}

std::vector<std::string_view> SplitSymLines(std::string_view text)
{
    // The next of each line end is kept until a line passes it, so that the
    // text is searched once for each (by memchr, which the sanitizers check
    // as one range).
    std::vector<std::string_view> lines;
    size_t lf = text.find('\n');
    size_t cr = text.find('\r');
    for (size_t at = 0; at < text.size();) {
        // A position not found is npos, which is never below `at`, so a missing kind of line end
        // is searched for once.
        if (lf < at)
            lf = text.find('\n', at);
        if (cr < at)
            cr = text.find('\r', at);
        const size_t end = std::min({lf, cr, text.size()});
        lines.push_back(text.substr(at, end - at));
        if (end == text.size())
            break;
        // CR directly followed by LF is stepped over as one end: in "A\r\nB", cr is 1 and lf is 2,
        // so the next line starts at 3.
        at = end == cr && lf == cr + 1 ? lf + 1 : end + 1;
    }
    return lines;
}

std::vector<std::string> ReadSymSection(const std::vector<std::string_view>& symLines, std::string_view section,
                                        int& headerLine)
{
    const std::string header = platform::ToUpperAscii("[" + std::string(section) + "]");
    std::vector<std::string> lines;
    bool inSection = false;
    size_t used = 1; // the closing empty string
    headerLine = 0;
    for (size_t at = 0; at < symLines.size(); ++at) {
        const std::string_view line = symLines[at];
        if (inSection) {
            // The bracket must come first to end a section, while a header is found anywhere in
            // its line.
            if (!line.empty() && line.front() == '[')
                break;
            // Each line takes its text, its line end and a NUL in the buffer.
            size_t room = kSectionBufferBytes - used;
            // With 10 bytes of room, a 12-character line is cut to 8 and reading stops there.
            if (line.size() + 2 > room) {
                if (room > 2)
                    lines.emplace_back(line.substr(0, room - 2));
                break;
            }
            used += line.size() + 2;
            lines.emplace_back(line);
            continue;
        }
        // Only a line with a bracket can hold the header.
        inSection = line.find('[') != std::string_view::npos
            && platform::ToUpperAscii(line).find(header) != std::string::npos;
        if (inSection)
            headerLine = static_cast<int>(at) + 1;
    }
    return lines;
}

// Bytes from 0x80 up pass as letters, so names with non-ASCII characters are accepted. A digit may
// not come first.
bool IsIdentifier(std::string_view text)
{
    if (text.empty())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

std::string Hex(std::uint32_t value)
{
    // A 32-bit value has at most 8 hex digits, so the text and its NUL fit.
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

} // namespace assembler::sym
