// The scanner's character classes: one table lookup per test.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace assembler {

enum CharClass : uint32_t {
    kCharDigit = 0x0001,
    kCharLetter = 0x0002,
    kCharPrefix = 0x0004,       // '#', '`' (and '$', '.') at a statement start
    kCharHexLetter = 0x0008,
    kCharQuote = 0x0010,
    kCharLineEnd = 0x0020,
    kCharBlank = 0x0040,
    kCharComma = 0x0080,
    kCharComment = 0x0100,      // with kCharComma: ';'
    kCharEndOfInput = 0x0200,
    kCharBracket = 0x0400,
    kCharBackslash = 0x0800,
    kCharOldSyntaxStart = 0x1000,
    kCharOperatorDelimiter = 0x2000,
    kCharSquare = 0x4000,
    kCharLeadByte = 0x8000,
    kCharWord = kCharDigit | kCharLetter,
    kCharHexDigit = kCharDigit | kCharHexLetter,
    kCharDelimiter = 0x26E0,
};

using CharClassTable = std::array<uint32_t, 256>;
using LeadByteSet = std::bitset<256>;

// Lead bytes of code page 936: 0x81 to 0xFE.
LeadByteSet CodePage936LeadBytes();
// The constant table with the lead-byte bit set on bytes 0x80..0xFE of `leadBytes`.
CharClassTable MakeCharClassTable(const LeadByteSet& leadBytes);

// The entry of a character (end of input reads the entry of 0xFF).
inline uint32_t ClassOf(const CharClassTable& table, int c) { return table[static_cast<uint8_t>(c)]; }

} // namespace assembler
