// Moves a damaged file out of the way without losing an earlier one: the
// file takes the first free name of FILE + suffix, FILE + suffix + ".2",
// ".3" and so on, and never replaces a file that has the name already.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Beyond this many copies of one file the next is not set aside.
inline constexpr int kMaxSetAsideCopies = 999;

// The new path; nothing when the file could not be moved (`error`, when
// given, says why).
std::optional<std::filesystem::path> SetAsideFile(const std::filesystem::path& file, std::string_view suffix,
                                                  std::string* error = nullptr);

} // namespace platform
