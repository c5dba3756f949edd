#include "cpu_type/cpu_type_resolver.h"

#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "settings/settings_files.h"

namespace shell {

namespace {

// The [Device] section of a Lu source names the device in its first entry.
constexpr size_t kDeviceNameLimit = 260;

std::string LuDeviceName(const std::filesystem::path& source)
{
    const auto entries = platform::IniFile(source).ReadSection("Device");
    if (entries.empty())
        return {};
    // The first line of the section, whole: normally a bare device name.
    const auto& [key, value] = entries.front();
    std::string name = key.empty() ? value : key + "=" + value;
    if (name.size() > kDeviceNameLimit)
        name.resize(kDeviceNameLimit);
    return name;
}

std::string AsmDeviceName(const std::filesystem::path& source)
{
    return ScanChipDevice(platform::ReadRegularFile(source).value_or(std::string()));
}

} // namespace

int CpuTypeResolver::Resolve(const std::filesystem::path& source)
{
    const std::string extension = platform::PathKeyNoCase(source.extension().string());
    if (extension == ".LU")
        deviceName_ = LuDeviceName(source);
    else if (extension == ".ASM")
        deviceName_ = AsmDeviceName(source);
    else
        deviceName_.clear();
    if (deviceName_.empty())
        return 0;
    const platform::IniFile family(platform::ProgramFolder() / std::string(kDeviceSettingsFileName));
    return family.ReadString(deviceName_, "CPU_TYPE").empty() ? 0 : 1;
}

} // namespace shell
