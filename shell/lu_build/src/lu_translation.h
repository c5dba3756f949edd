// One translation of a Lu script by lubrik's compile entry.
#pragma once

#include "lu_build_files.h"

#include <optional>
#include <string>

namespace shell {

// Binds vawen and lubrik, empties the Lu message lists and compiles the
// source; the compile's error count, or nothing when the translation could
// not run (the reason was shown or, for an unreadable source, written into
// the .LOG). The assembler's macro table serves lubrik's macro callbacks.
std::optional<int> TranslateLuSource(const LuBuildFiles& files);

// The device settings file that the compile reads from the program folder.
inline constexpr const char* kLuDeviceSettingsFile = "VARLO40K.INI";

} // namespace shell
