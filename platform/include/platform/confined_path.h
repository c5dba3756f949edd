// A name from outside (a list file, a peer) made into a path that stays in
// one folder: absolute names, ".." and links that lead out are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// `name` may use '\' or '/'; each folder part descends from `folder`, "."
// parts are skipped. Refused (nothing answered): an empty name, a name
// that starts with a separator or a drive ("C:"), a ".." part, or a name
// whose existing part leads, through a link, outside `folder`. Components
// that do not exist as written are matched without regard to case.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& folder, std::string_view name);

} // namespace platform
