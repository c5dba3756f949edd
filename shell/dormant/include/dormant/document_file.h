// A dormant document's whole file read and written, the failures said to
// the user: "Failed to open file (%s)." for a file that is no regular file
// or does not read, the writer's reason for a write that failed (the old
// file kept).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dormant {

std::optional<std::string> ReadDocumentFile(const std::filesystem::path& path);
bool WriteDocumentFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace dormant
