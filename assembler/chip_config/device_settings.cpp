/*
 * Turns one device's section of VARLO40K.INI into a DeviceSettings value, or into an error code
 * for the caller to report. The uppercased device name is also the section name. A section without
 * CPU_TYPE counts as an unknown device, and one bad size refuses the whole record, so the caller
 * gets complete settings or none.
 */
#include "assembler/chip_config.h"

#include "assembler/error_table.h"
#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

namespace assembler {

namespace {

// A size key within 1..limit, else nothing.
std::optional<uint32_t> ReadLimitedSize(const platform::IniFile& ini, std::string_view section,
                                        std::string_view key, uint32_t limit)
{
    // The default of 0 sends an absent key to the same refusal as a written 0.
    const std::optional<uint64_t> size = ReadSizeSetting(ini, section, key, 0);
    // Compared in 64 bits, before the cast: 4097M cut to 32 bits would be 1M and pass.
    if (!size || *size == 0 || *size > limit)
        return std::nullopt;
    return static_cast<uint32_t>(*size);
}

} // namespace

std::filesystem::path DeviceSettingsPath()
{
    return platform::ResolveUserPath("VARLO40K.INI", platform::ProgramFolder());
}

std::optional<DeviceSettings> ReadDeviceSettings(const platform::IniFile& ini, std::string_view deviceName,
                                                 int& error)
{
    DeviceSettings settings;
    settings.deviceName = platform::ToUpperAscii(deviceName);
    const std::string& section = settings.deviceName;
    settings.cpuType = ini.ReadString(section, "CPU_TYPE");
    if (settings.cpuType.empty()) {
        error = Chip_Fail;
        return std::nullopt;
    }
    const auto ram = ReadLimitedSize(ini, section, "RAM_SIZE", kMaxRamSize);
    const auto rom = ReadLimitedSize(ini, section, "ROM_SIZE", kMaxRomSize);
    const auto code = ReadLimitedSize(ini, section, "CODE_SIZE", kMaxCodeSize);
    if (!ram || !rom || !code) {
        error = INI_Error;
        return std::nullopt;
    }
    settings.ramSize = *ram;
    settings.romSize = *rom;
    settings.codeSize = *code;
    // Text after the number only sets the flag; the settings are still returned.
    settings.audioMode = ParsePlayUsed(ini.ReadString(section, "PLAY_USED"), settings.audioModeHasTrailingText);
    settings.preIncludeName = ini.ReadString(section, "TEST_CODE");
    return settings;
}

} // namespace assembler
