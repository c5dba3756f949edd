/*
 * Checks text for well-formed UTF-8 and measures characters, in bytes and in cells, in UTF-8 or
 * code page 936. In UTF-8 the validation, the length and the width all rest on one strict sequence
 * check. A byte that starts no complete character counts as one byte and one cell, so a walk along
 * a line moves on whatever the bytes are.
 */
#include "editor/text_encoding.h"

#include "platform/double_byte.h"

#include <algorithm>

namespace editor {

namespace {

unsigned char Byte(std::string_view text, size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
int Utf8SequenceAt(std::string_view text, size_t at)
{
    // The caller must keep at below text.size(), as it is not checked here.
    const unsigned char lead = Byte(text, at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80; // the bounds of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        // Continuation bytes cannot lead, C0 and C1 could only start overlong forms, and leads
        // from F5 on would go past U+10FFFF.
        return 0;
    }
    if (at + static_cast<size_t>(length) > text.size())
        return 0;
    const unsigned char second = Byte(text, at + 1);
    if (second < low || second > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!IsContinuation(Byte(text, at + static_cast<size_t>(i))))
            return 0;
    return length;
}

char32_t Utf8Value(std::string_view text, size_t at, int length)
{
    // Indexed by a length from 1 to 4, as Utf8SequenceAt gives it. For E4 B8 AD the lead leaves 4,
    // the second byte makes it 0x138 and the third 0x4E2D.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = Byte(text, at) & kLeadMask[length];
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (Byte(text, at + static_cast<size_t>(i)) & 0x3F);
    return value;
}

// Characters a fixed-pitch terminal shows two cells wide.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

std::string_view EncodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "CP936";
}

bool IsValidUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const int length = Utf8SequenceAt(text, at);
        if (length == 0)
            return false;
        at += static_cast<size_t>(length);
    }
    return true;
}

bool HasNonAscii(std::string_view text)
{
    unsigned char any = 0; // without a branch per byte, so that it is vectorised
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    return any >= 0x80;
}

void EncodingDetector::Feed(std::string_view line)
{
    // One malformed line settles the matter, so later lines are skipped. Pure ASCII lines leave
    // both flags alone. Lines must come whole, as a sequence cut in two would fail.
    if (!valid_ || !HasNonAscii(line))
        return;
    nonAscii_ = true;
    valid_ = IsValidUtf8(line);
}

int CharLengthAt(std::string_view text, int column, TextEncoding encoding)
{
    const size_t at = static_cast<size_t>(column);
    if (encoding == TextEncoding::Utf8)
        return at < text.size() ? std::max(1, Utf8SequenceAt(text, at)) : 1;
    // A lead byte pairs with whatever byte follows it; at the end of the text it stands alone.
    return at + 1 < text.size() && platform::IsDoubleByteLead(Byte(text, at)) ? 2 : 1;
}

int CharWidthAt(std::string_view text, int column, TextEncoding encoding)
{
    const int length = CharLengthAt(text, column, encoding);
    // In code page 936 the width equals the byte count. In UTF-8 they differ: E4 B8 AD has 3 bytes
    // and 2 cells, C3 A9 has 2 bytes and 1 cell.
    if (encoding == TextEncoding::CodePage936 || length == 1)
        return length;
    return IsWide(Utf8Value(text, static_cast<size_t>(column), length)) ? 2 : 1;
}

} // namespace editor
