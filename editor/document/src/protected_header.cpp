/*
 * Folds a password into a 32-bit check word and builds the header of a protected source around a
 * protection word. The header is filled with random words first, because two of its fields are
 * computed from them. Reading the word back is left to the assembler's functions, with 0 for text
 * that has no such header.
 */
#include "editor/protected_header.h"

#include "assembler/protected_source.h"

namespace editor {

namespace {

void WriteWord(std::string& bytes, size_t offset, uint32_t word)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(word >> (8 * i));
}

} // namespace

uint32_t PasswordCheckWord(std::string_view password)
{
    if (password.empty())
        return kNoPasswordWord;
    uint32_t h = 0;
    unsigned shift = 0;
    for (auto it = password.rbegin(); it != password.rend(); ++it) {
        // Going through signed char makes bytes from 0x80 up sign-extend on any platform: 0xB0
        // becomes 0xFFFFFFB0.
        const uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*it)));
        h ^= c << shift;
        if (shift < 24) {
            shift += 8;
        } else {
            // The shift runs 0, 8, 16, 24 and then drops to 1, so it stays below 32. At 24 the
            // character is mixed in a second time, shifted by 1.
            h ^= c << (shift - 23);
            shift -= 23;
        }
    }
    // Zero and kNoPasswordWord have meanings of their own, so a password that happens to hash to
    // either gets a substitute.
    if (h == 0)
        return kCheckWordInPlaceOfZero;
    if (h == kNoPasswordWord)
        return kCheckWordInPlaceOfOnes;
    return h;
}

uint32_t ProtectionWordOf(std::string_view header)
{
    return assembler::HasProtectedHeader(header) ? assembler::ProtectedKeyModifier(header) : 0;
}

std::string MakeProtectedHeader(uint32_t protectionWord, std::mt19937& random)
{
    std::string header(assembler::kProtectedHeaderSize, '\0');
    WriteWord(header, 0, assembler::kProtectedMagic);
    // Eighteen random 16-bit values fill offsets 12 to 47, two to a word.
    std::uniform_int_distribution<uint32_t> halfWord(0, 0xFFFF);
    uint32_t words[9];
    for (size_t i = 0; i < 9; ++i) {
        // Two statements fix the order of the draws; within one expression it would be
        // unspecified, and the same seed could give different headers.
        words[i] = halfWord(random);
        words[i] |= halfWord(random) << 16;
        WriteWord(header, 12 + 4 * i, words[i]);
    }
    WriteWord(header, 8, words[0] ^ protectionWord);
    WriteWord(header, 4, ~words[4]); // the word at offset 28
    return header;
}

} // namespace editor
