// The version text of the application title, read from the device settings
// file: "0.01", unless [INI] VERSION is "0.01" and [INI] TITLE is not empty,
// when TITLE takes its place.
#pragma once

#include "platform/ini_file.h"

#include <string>

namespace shell {

inline constexpr const char* kDefaultVersionText = "0.01";

std::string ReadVersionText(const platform::IniFile& device);

// Reads the version text and makes it the caption of every message box.
void LoadApplicationVersion(const platform::IniFile& device);

} // namespace shell
