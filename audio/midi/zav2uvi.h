// The MIDI to melody-score converter as a command: "zav2uvi [-4] [-i] [-k]
// [-s] [-e] [-m xxx.map] xxx.mid [xxx.mld]". It writes a .MLD score and,
// when problems were met, "Error.Msg" in the base folder; everything it has
// to say goes to `out`.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vawen {

// `arguments[0]` is the program name and is not used; relative names are
// taken against `baseFolder`. 0 when the .MLD was written (or only the usage
// was asked for), 1 on failure.
int Zav2UviMain(const std::vector<std::string>& arguments, std::ostream& out,
                const std::filesystem::path& baseFolder);

} // namespace vawen
