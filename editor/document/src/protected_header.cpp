#include "editor/protected_header.h"

#include "assembler/protected_source.h"

namespace editor {

namespace {

uint32_t ReadWord(std::string_view bytes, size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return word;
}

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
        const uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*it)));
        h ^= c << shift;
        if (shift < 24) {
            shift += 8;
        } else {
            h ^= c << (shift - 23);
            shift -= 23;
        }
    }
    if (h == 0)
        return kCheckWordInPlaceOfZero;
    if (h == kNoPasswordWord)
        return kCheckWordInPlaceOfOnes;
    return h;
}

uint32_t ProtectionWordOf(std::string_view header)
{
    if (!assembler::HasProtectedHeader(header))
        return 0;
    return ReadWord(header, 8) ^ ReadWord(header, 12);
}

std::string MakeProtectedHeader(uint32_t protectionWord, std::mt19937& random)
{
    std::string header(assembler::kProtectedHeaderSize, '\0');
    WriteWord(header, 0, assembler::kProtectedMagic);
    std::uniform_int_distribution<unsigned> halfWord(0, 0xFFFF);
    for (size_t offset = 12; offset < header.size(); offset += 2) {
        const unsigned value = halfWord(random);
        header[offset] = static_cast<char>(value);
        header[offset + 1] = static_cast<char>(value >> 8);
    }
    WriteWord(header, 8, ReadWord(header, 12) ^ protectionWord);
    WriteWord(header, 4, ~ReadWord(header, 28));
    return header;
}

} // namespace editor
