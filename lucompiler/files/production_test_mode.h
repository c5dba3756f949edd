// The ProductionTestMode command of the init path: it names the production
// test assembly file beside the .ASM, which must belong to the device.
#pragma once

#include <string_view>

namespace lubrik {

// Called for every command word of a path; `count` counts the commands met.
void ParseProductionTestMode(std::string_view word, int& count, int line);
// The file's first line, less its first character, must be the device's CPU_TYPE.
void CheckTestModeFile(int line);

} // namespace lubrik
