// Lu scripts of any length for the sample devices, made of numbered copies
// of the sample scripts' paths: voices, delays, variables, jumps, LOCATE_
// labels, random and variable switches, repeat groups and output states
// used again and again, as a large program of the device would be.
#pragma once

#include <ostream>
#include <string_view>

namespace lubrik::workload {

enum class LuFamily { TQ40K, TM37, TM380, TM383 };

std::string_view FamilyName(LuFamily family);

// Writes a script of exactly `lines` lines (CR LF ends) for the family's
// sample device; it compiles without errors where HELLO.WAV and BEEP.WAV lie
// beside it. Written line by line, so that the writer's memory stays small.
void WriteLuScript(LuFamily family, int lines, std::ostream& out);

} // namespace lubrik::workload
