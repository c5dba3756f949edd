// The checksum that the folder transfer compares files with. It is never
// 0 to 3: a transfer message keeps those values for folders and deletions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace transfer {

uint32_t FileChecksum(std::string_view bytes);
// Nothing when the file cannot be read.
std::optional<uint32_t> FileChecksumOf(const std::filesystem::path& file);

} // namespace transfer
