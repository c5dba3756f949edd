// Field and number reading shared by the .DBG reader and the Lu debugging
// settings reader. Text is bytes; only blanks and tabs count as spaces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {

std::string_view TrimBlanks(std::string_view text);

// Fields between `separator`s, empty ones included ("a,,b," gives four).
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Words separated by commas, blanks and tabs; empty words are skipped.
std::vector<std::string_view> SplitWords(std::string_view text);

// Lines of a text file (CR LF, LF or CR), each cut to `maxLength` bytes.
std::vector<std::string_view> SplitTextLines(std::string_view bytes, size_t maxLength);

// A decimal number as the C library reads one: leading white space, an
// optional sign, digits; whatever follows is ignored and no digits give 0.
// The value is taken modulo 2^32, as a 32-bit read would wrap it.
std::int32_t ReadDecimal(std::string_view text);

// "0x"/"0X" and hexadecimal digits, else a decimal number (ReadDecimal).
std::uint32_t ParseNumberText(std::string_view text);

// Whether the number that ParseNumberText reads stands above `limit` as
// written, all of its digits counted (the read wraps them modulo 2^32); a
// negative decimal never does.
bool NumberTextAbove(std::string_view text, std::uint32_t limit);

// A comma-separated list of names, each trimmed, appended to `names` up to
// the first empty field; `widestName` grows to the longest name appended.
void AppendNameList(std::string_view text, std::vector<std::string>& names, size_t& widestName);

} // namespace debugger
