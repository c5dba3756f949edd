// How much of the chip's ROM the audio files of a Lu source take: the
// waves of its [files] section and of the sound archive its [sdfiles]
// section names, against the ROM_SIZE of its [Device].
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace shell {

struct RomUsage {
    uint64_t used = 0;
    uint64_t total = 0;
    // "In Use %dB / Total %dB" when the source names a device; nothing
    // leaves the bar's text as it was.
    std::optional<std::string> text;
};

// The ROM bytes one wave takes: rate x 5.0 bits x seconds / 10-bit words,
// truncated; 0 for a file that is no usable wave.
uint64_t EstimatedAudioSize(const std::filesystem::path& wave);

// Relative entries are taken in the Lu source's folder, where the sound
// archive is also unpacked; a missing archive or list file is shown
// ("error - the file "%s" defined in [sdfiles] section does not exist.")
// and counts nothing. `deviceSettings` is the device settings file.
RomUsage ComputeRomUsage(const std::filesystem::path& luSource, const std::filesystem::path& deviceSettings);

// The progress bar's range end and position (hundreds of bytes), and its
// colour: red once more than nine tenths are used.
struct RomUsageBarState {
    int maximum = 0;
    int position = 0;
    bool nearlyFull = false;
};
RomUsageBarState RomUsageBarOf(const RomUsage& usage);

inline constexpr const char* kRomUsageInitialText = "In Use  0B / Total  0B";

} // namespace shell
