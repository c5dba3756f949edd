// Readers of the small value forms kept in the settings files.
#pragma once

#include "platform/ini_file.h"

#include <string_view>

namespace shell {

// "Enable" 0, "Disable" 1, "Once" 2, "Waring" or "Warning" 3 (without case);
// anything else gives `defaultValue`.
int ParseProtectMode(std::string_view text, int defaultValue);

// How ReadYesNoSetting answers a key that holds neither "YES" nor "NO".
enum YesNoMode : int {
    kYesNoDefaultNo = 0,   // answer 0, write nothing
    kYesNoDefaultYes = 1,  // answer 1, write nothing
    kYesNoWriteNo = 2,     // write "NO", answer 0
    kYesNoWriteYes = 3,    // write "YES", answer 1
};

// 1 for "YES", 0 for "NO" (without case); otherwise as `mode` says (any
// other mode answers 0).
int ReadYesNoSetting(std::string_view section, std::string_view key, platform::IniFile& file, int mode);

} // namespace shell
