/*
 * Builds the table that gives each byte value its character class bits. BaseTable fills in the
 * fixed ASCII classes, and MakeCharClassTable adds the lead-byte bit for the double-byte set it is
 * given. Values that nothing sets stay zero.
 */
#include "assembler/char_classes.h"

namespace assembler {

namespace {

constexpr CharClassTable BaseTable()
{
    CharClassTable table{};
    for (int c = '0'; c <= '9'; ++c)
        table[c] = kCharDigit;
    // Adding 32 turns an upper-case ASCII letter into its lower-case one. A to F are set apart
    // below because they also carry the hex bit.
    for (int c = 'G'; c <= 'Z'; ++c)
        table[c] = table[c + 32] = kCharLetter;
    for (int c = 'A'; c <= 'F'; ++c)
        table[c] = table[c + 32] = kCharLetter | kCharHexLetter;
    table['@'] = table['_'] = table[0x7F] = kCharLetter;
    table['#'] = table['`'] = kCharPrefix;
    table['$'] = table['.'] = kCharPrefix | kCharOldSyntaxStart;
    table['%'] = table['&'] = table['-'] = kCharOldSyntaxStart;
    table['"'] = table['\''] = kCharQuote;
    for (int c = 0x0A; c <= 0x0D; ++c)
        table[c] = kCharLineEnd;
    table['\t'] = table[' '] = kCharBlank;
    table[','] = kCharComma;
    table[';'] = kCharComma | kCharComment;
    table[0xFF] = kCharEndOfInput;
    for (char c : {'(', ')', '<', '>', '{', '}'})
        table[static_cast<uint8_t>(c)] = kCharBracket;
    table['\\'] = kCharBackslash;
    table['/'] = table['='] = kCharOperatorDelimiter;
    // Square brackets and the colon combine two classes, so a test must mask bits rather than
    // compare for equality.
    table['['] = table[']'] = kCharSquare | kCharBracket;
    table[':'] = kCharSquare | kCharOperatorDelimiter;
    return table;
}

} // namespace

LeadByteSet CodePage936LeadBytes()
{
    LeadByteSet lead;
    for (int c = 0x81; c <= 0xFE; ++c)
        lead.set(c);
    return lead;
}

CharClassTable MakeCharClassTable(const LeadByteSet& leadBytes)
{
    CharClassTable table = BaseTable();
    // The loop stops before 0xFF, so the end-of-input entry cannot become a lead byte even if the
    // set contains it.
    for (int c = 0x80; c <= 0xFE; ++c)
        if (leadBytes.test(c))
            table[c] |= kCharLeadByte;
    return table;
}

} // namespace assembler
