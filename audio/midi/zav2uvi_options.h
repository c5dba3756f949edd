// The command line of the MIDI to melody-score converter and its channel
// map file.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vawen {

struct Zav2UviOptions {
    int voiceCount = 2;           // -4: four
    bool showInstrument = false;  // -i
    bool keepIllegalBeat = false; // -b
    bool implicitKey = false;     // -k
    bool quiet = false;           // -s
    // For each voice (Tone1 first), the MIDI channel that feeds it.
    std::array<int, 16> voiceChannel = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string midiPath;
    std::string mldPath;
};

// Reads the arguments after the program name; relative file names are taken
// against `baseFolder`. An error text when they can't be used (the MLD path
// is then still filled in as far as it is known).
std::optional<std::string> ParseZav2UviArguments(const std::vector<std::string>& arguments,
                                                 const std::filesystem::path& baseFolder,
                                                 Zav2UviOptions& options);

// Lines "toneN=chK" (any case, blanks after "=") name the channel K (0..15)
// that feeds voice N (1..16); other lines are ignored. An error text for a
// damaged line.
std::optional<std::string> ReadChannelMapText(const std::string& text, const std::string& mapName,
                                              std::array<int, 16>& voiceChannel);

} // namespace vawen
