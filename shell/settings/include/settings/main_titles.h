// The titles formed when the program starts, from the device settings file:
// the version text between the brackets of the application title (the
// caption of every message box) and the main window's base title.
#pragma once

#include "platform/ini_file.h"

#include <optional>
#include <string>

namespace shell {

struct MainTitles {
    std::string versionText;     // "0.01", or TITLE when VERSION is "0.01" and TITLE is not empty
    std::string baseWindowTitle; // "%s - %s": TITLENAME (or VARLO40K) and the version text
};

MainTitles ReadMainTitles(const platform::IniFile& device);

// The first step of every start, with windows or without: the program folder
// must be known (else "Can't find VARLO40K.EXE path" is shown and the answer
// is false: nothing may be loaded from the current folder in its place);
// then the captions take the version text. The titles formed.
std::optional<MainTitles> StartInProgramFolder();

} // namespace shell
