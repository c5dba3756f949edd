/*
 * Estimates how much ROM the audio of a Lu source takes and compares it with the size of its
 * device. ComputeRomUsage adds up the waves of [files] and those of the first archive in
 * [sdfiles], then looks up the device's ROM size. RomUsageBarOf scales the result for a progress
 * bar. Computing is not a pure read: it unpacks the archive into the source's folder and may show
 * message boxes.
 */
#include "lu_project/rom_usage.h"

#include "lu_project/lu_source_lists.h"
#include "lu_project/wave_timing.h"

#include "archive/archive_extractor.h"
#include "assembler/chip_config.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace shell {
namespace {

// Audio is coded with 5 bits a sample into 10-bit words.
constexpr double kBitsPerSample = 5.0;
constexpr double kWordBits = 10;
// Values of the archive's list were read into buffers of this size.
constexpr size_t kListValueLimit = 64;

void ShowMissing(const std::filesystem::path& file)
{
    AppMessageBox("error - the file \"" + file.string() + "\" defined in [sdfiles] section does not exist.");
}

// Keeps at most 63 characters, then drops the comment. Trimming comes last so that blanks before
// the ';' go too: "A.WAV  ; x" gives "A.WAV". Leading blanks stay.
std::string TrimmedListValue(std::string value)
{
    if (value.size() >= kListValueLimit)
        value.resize(kListValueLimit - 1);
    value = value.substr(0, value.find(';'));
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    return value;
}

// The waves the archive's list names: File1 .. File<FileNum> of [SDFILES],
// the first key of each number.
std::vector<std::string> ArchiveListWaves(const std::filesystem::path& list)
{
    const platform::IniSnapshot snapshot(list);
    const long count = snapshot.ReadInt("SDFILES", "FileNum", 0);
    std::map<long, std::string> numbered;
    for (const auto& [key, value] : snapshot.ReadSection("SDFILES")) {
        // Digits must follow "File", which keeps FileNum itself out of the waves.
        if (key.size() <= 4 || !platform::StartsWithNoCase(key, "File") ||
            !std::all_of(key.begin() + 4, key.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        const long number = std::strtol(key.c_str() + 4, nullptr, 10);
        // With FileNum=2 a File3 is ignored. "File01" and "File1" are the same number, and the
        // earlier one stays.
        if (number >= 1 && number <= count)
            numbered.try_emplace(number, TrimmedListValue(value));
    }
    std::vector<std::string> waves;
    // The map yields the waves in ascending number; gaps are simply passed over.
    for (auto& [number, wave] : numbered)
        waves.push_back(std::move(wave));
    return waves;
}

uint64_t ArchiveAudioSize(const std::filesystem::path& luSource, const std::string& entry)
{
    const std::filesystem::path folder = luSource.parent_path();
    const std::filesystem::path archive = platform::ResolveUserPath(entry, folder);
    if (!FileExists(archive.string())) {
        ShowMissing(archive);
        return 0;
    }
    // The Lu compile unpacks the archive there too; the source is never replaced.
    lubrik::CArchiveExtractor::ExtractArchive(archive, folder, false, {platform::ResolveUserPath(luSource.string())});
    // The list is looked for after unpacking because the archive may bring it. It is named after
    // the archive: VOICES.SDZ needs VOICES.sdf.
    const std::filesystem::path list =
        platform::ResolveUserPath(std::filesystem::path(archive).stem().string() + ".sdf", folder);
    if (!FileExists(list.string())) {
        ShowMissing(list);
        return 0;
    }
    uint64_t used = 0;
    for (const std::string& wave : ArchiveListWaves(list))
        used += EstimatedAudioSize(platform::ResolveUserPath(wave, folder));
    return used;
}

} // namespace

// Two seconds at 8000 samples a second give 8000 * 5 * 2 / 10 = 8000; fractions are cut off. A
// file that cannot be opened has rate 0 and adds nothing, without a message.
uint64_t EstimatedAudioSize(const std::filesystem::path& wave)
{
    const WaveTiming timing = ReadWaveTiming(wave);
    if (timing.sampleRate == 0)
        return 0;
    return static_cast<uint64_t>(timing.sampleRate * kBitsPerSample * timing.seconds / kWordBits);
}

RomUsage ComputeRomUsage(const std::filesystem::path& luSource, const std::filesystem::path& deviceSettings)
{
    RomUsage usage;
    const std::filesystem::path folder = luSource.parent_path();
    for (const std::string& entry : ReadLuSection(luSource, "files"))
        usage.used += EstimatedAudioSize(platform::ResolveUserPath(entry, folder));
    // Further archives in the section are not counted.
    if (const std::vector<std::string> archives = ReadLuSection(luSource, "sdfiles"); !archives.empty())
        usage.used += ArchiveAudioSize(luSource, archives.front());
    // Without a [Device] section the text stays unset, which callers can tell from a total of 0.
    // An unknown device still gets a text, with total 0.
    if (HasLuSection(luSource, "Device")) {
        const std::vector<std::string> device = ReadLuSection(luSource, "Device");
        if (!device.empty()) {
            const platform::IniFile settings(deviceSettings);
            usage.total = assembler::ReadSizeSetting(settings, device.front(), "ROM_SIZE", 0).value_or(0);
        }
        usage.text = "In Use " + std::to_string(usage.used) + "B / Total " + std::to_string(usage.total) + "B";
    }
    return usage;
}

RomUsageBarState RomUsageBarOf(const RomUsage& usage)
{
    constexpr uint64_t kLimit = 0x7FFFFFFF;
    RomUsageBarState bar;
    // Hundredths and the limit keep large 64-bit sizes within int.
    bar.maximum = static_cast<int>(std::min(usage.total / 100, kLimit));
    // Capped by the total, so 5000 used of 1000 gives 10 of 10.
    bar.position = static_cast<int>(std::min(std::min(usage.used, usage.total) / 100, kLimit));
    // Compares the unscaled sizes: 900 of 1000 is not nearly full but 901 is, though both show
    // position 9.
    bar.nearlyFull = static_cast<double>(usage.used) > 0.9 * static_cast<double>(usage.total);
    return bar;
}

} // namespace shell
