// Whole-file reads and the append-only logs of the converters.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vawen {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Line ends of a text written as on the systems that read these files: every
// "\n" becomes "\r\n".
std::string ToCrLf(std::string_view text);

// Appends `text` (LF line ends, written as CR LF) to the log `name` in
// `folder`; an existing log of that name in any case is the one appended to.
// False when the log can't be written.
bool AppendToLogFile(const std::filesystem::path& folder, std::string_view name, std::string_view text);

} // namespace vawen
