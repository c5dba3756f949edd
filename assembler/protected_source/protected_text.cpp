/*
 * Recognises a protected source by its header and turns the bytes behind it back into text. The
 * key is not stored plainly: it comes from header words XORed with a modifier, itself made of two
 * other header words. The header check has to come first, because the key functions read fixed
 * offsets without testing the length.
 */
#include "assembler/protected_source.h"

namespace assembler {

namespace {

// Reads low byte first: 04 FE 02 01 gives 0x0102FE04.
uint32_t ReadWord(std::string_view bytes, size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return word;
}

} // namespace

bool HasProtectedHeader(std::string_view bytes)
{
    return bytes.size() >= kProtectedHeaderSize && ReadWord(bytes, 0) == kProtectedMagic;
}

uint32_t ProtectedKeyModifier(std::string_view header)
{
    return ReadWord(header, 8) ^ ReadWord(header, 12);
}

ProtectedKey ProtectedKeyOf(std::string_view header)
{
    const uint32_t modifier = ProtectedKeyModifier(header);
    ProtectedKey key{};
    for (size_t i = 0; i < 8; ++i) {
        const uint32_t word = ReadWord(header, 16 + 4 * i) ^ modifier;
        for (size_t b = 0; b < 4; ++b)
            key[4 * i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    return key;
}

// XOR undoes itself, so the same call scrambles and unscrambles. firstOffset is the file offset of
// data[0]: at offset 48 the mask is 24 XOR key[16].
void ScrambleProtectedBytes(std::string& data, size_t firstOffset, const ProtectedKey& key)
{
    for (size_t i = 0; i < data.size(); ++i) {
        const size_t p = firstOffset + i;
        data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ static_cast<uint8_t>((p >> 1) ^ key[p % 32]));
    }
}

std::optional<std::string> DecodeProtectedSource(std::string_view fileBytes)
{
    if (!HasProtectedHeader(fileBytes))
        return std::nullopt;
    std::string text(fileBytes.substr(kProtectedHeaderSize));
    ScrambleProtectedBytes(text, kProtectedHeaderSize, ProtectedKeyOf(fileBytes));
    return text;
}

} // namespace assembler
