// The end section that seals a module file: its last bytes, whose count
// word is the checksum of every byte before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace assembler {

inline constexpr size_t kEndSectionBytes = 12;

// True when `endSection` is an end section that carries `checksum`.
bool SealsModule(std::string_view endSection, uint32_t checksum);

} // namespace assembler
