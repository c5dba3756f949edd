// The editor's side of protected sources (.SCR): the password check word
// and the header of a file it writes. The scrambling itself is the
// assembler's (assembler/protected_source.h).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace editor {

// All ones marks a file protected without a password.
inline constexpr uint32_t kNoPasswordWord = 0xFFFFFFFF;
// What PasswordCheckWord gives for a password whose word comes out as 0 or
// all ones, values a file could not otherwise carry. Stored in files: fixed.
inline constexpr uint32_t kCheckWordInPlaceOfZero = 0x5EC0DE01;
inline constexpr uint32_t kCheckWordInPlaceOfOnes = 0x5EC0DE02;

uint32_t PasswordCheckWord(std::string_view password);

// The protection word of a header (word 8 XOR word 12); 0 for a header
// without the magic (or too short).
uint32_t ProtectionWordOf(std::string_view header);

// A new 48-byte header for the protection word: the magic, eighteen random
// 16-bit values from offset 12 on, the partner word at offset 8 and the
// complement of word 28 at offset 4.
std::string MakeProtectedHeader(uint32_t protectionWord, std::mt19937& random);

} // namespace editor
