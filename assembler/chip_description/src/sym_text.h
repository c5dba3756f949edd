// Cutting .SYM lines into their parts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assembler::sym {

std::string_view Trim(std::string_view text);

// The text cut at the first separator, both sides trimmed; `found` tells
// whether the separator was there (else all of the text is on the left).
struct SplitField {
    std::string_view left;
    std::string_view right;
    bool found = false;
};
SplitField SplitSymField(std::string_view text, std::string_view separator);

// Every part between separators, trimmed (empty parts kept).
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator);

// The words between blanks and tabs.
std::vector<std::string_view> SplitBlanks(std::string_view text);

// Number of bits needed for v; 0 for 0.
unsigned BitLength(std::uint32_t v);

// The lines of a .SYM text without their line ends, which may be CR LF, LF
// or CR; nothing follows a last line end.
std::vector<std::string_view> SplitSymLines(std::string_view text);

// Of those lines, the ones that follow the line holding "[section]"
// (without regard to case) up to the next line that begins with '['. A
// section longer than the compiler's 65,536-byte buffer is cut there.
// `headerLine`: the header's line in the text, from 1 (0 without one).
std::vector<std::string> ReadSymSection(const std::vector<std::string_view>& symLines, std::string_view section,
                                        int& headerLine);

bool IsIdentifier(std::string_view text);

// "%X" of the value.
std::string Hex(std::uint32_t value);

} // namespace assembler::sym
