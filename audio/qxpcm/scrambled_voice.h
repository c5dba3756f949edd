// Scrambled voice files carry a 14-byte header whose 32-bit little-endian
// value at offset 8 is the length of what follows; their bytes are XORed
// with that value's lowest byte.
#pragma once

#include <filesystem>

namespace vawen {

constexpr size_t kScrambledHeaderSize = 14;

// -1 when the file can't be opened, 1 for a scrambled file, else 0.
int IsScrambledVoiceFile(const std::filesystem::path& path);

} // namespace vawen
