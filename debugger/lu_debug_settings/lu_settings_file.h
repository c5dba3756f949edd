// LuDebugging.ini, the chip facts for Lu debugging, kept in the program folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace debugger {

inline constexpr std::string_view kLuDebuggingFileName = "LuDebugging.ini";

// The file in the program folder, its name matched without regard to case.
std::filesystem::path LuDebuggingSettingsPath();

} // namespace debugger
