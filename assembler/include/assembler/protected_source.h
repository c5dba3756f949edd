// Protected sources (.SCR): a 48-byte header with the key, then the text
// scrambled byte by byte with the file position. The assembler reads them
// without a password: the key modifier comes from the header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {

struct AsmState;

inline constexpr uint32_t kProtectedMagic = 0x0102FE04;
inline constexpr size_t kProtectedHeaderSize = 48;
// The name under which the source file list records a protected source.
inline constexpr std::string_view kProtectedSourceListName = "Varlo Internal File : ";

using ProtectedKey = std::array<uint8_t, 32>;

// True when `bytes` begin with a whole header that carries the magic.
bool HasProtectedHeader(std::string_view bytes);
// The key modifier of a header: word 8 XOR word 12.
uint32_t ProtectedKeyModifier(std::string_view header);
// The key of a header: the key area's words XOR the modifier.
ProtectedKey ProtectedKeyOf(std::string_view header);
// Scrambling and unscrambling are one operation: the byte at file offset p
// is XORed with ((p >> 1) XOR key[p % 32]). `firstOffset` is the file
// offset of data[0].
void ScrambleProtectedBytes(std::string& data, size_t firstOffset, const ProtectedKey& key);
// The plain text of a whole protected file, or nothing without the header.
std::optional<std::string> DecodeProtectedSource(std::string_view fileBytes);

enum class ProtectedOpen { Entered, NotProtected, Failed };

// AssembleProtectedFile's part that this layer owns: opens the file (A0078,
// fatal, when it does not open) and, when it is protected, records it in the
// source file list under kProtectedSourceListName and enters its plain text
// as a protected input frame. The statement layer then runs the per-file
// loop on it; a file without the magic is its to include as plain text.
ProtectedOpen EnterProtectedSource(AsmState& state, const std::filesystem::path& path);

} // namespace assembler
