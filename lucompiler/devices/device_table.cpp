// The models of the device settings file and the [DEVICE] section that
// names one of them.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "devices/family_code.h"

#include "platform/ini_file.h"
#include "platform/no_case.h"

namespace lubrik {

// Reads the settings file once into a snapshot and lists its sections as models. The entries hold
// views into that snapshot, so it has to stay in place as long as devices_ is used.
void CCompiler::LoadDeviceTable()
{
    deviceSettings_ = platform::IniFile(Context().deviceIniPath).Snapshot();
    AddDeviceSections(deviceSettings_->SectionNameViews());
    for (CDeviceEntry& device : devices_)
        device.lumoCode = deviceSettings_->ReadStringView(device.section, "LUMO_CODE");
}

void CCompiler::AddDeviceSections(const std::vector<std::string_view>& sectionNames)
{
    // [INI] and [DATE] describe the file, not a model.
    devices_.reserve(devices_.size() + sectionNames.size());
    for (std::string_view name : sectionNames)
        if (!platform::EqualsNoCase(name, "ini") && !platform::EqualsNoCase(name, "date"))
            devices_.push_back({name, {}});
}

void CCompiler::ParseDeviceLine(std::string_view token, int line, LineTokenizer&)
{
    // The flag is set before the name is looked up, so a second line is reported as a multi-chip
    // definition even when the first name was invalid.
    if (deviceDefined_) {
        ReportError(line, "error LU0186: Multi-chip definition in [Device] section.");
        return;
    }
    deviceDefined_ = true;
    deviceName_ = std::string(token);
    Context().deviceNameText = deviceName_;

    const CDeviceEntry* model = nullptr;
    // The first section that matches wins; later ones differing only in case are ignored.
    for (const CDeviceEntry& device : devices_)
        if (!model && platform::EqualsNoCase(device.section, token))
            model = &device;
    if (!model) {
        ReportError(line, "error LU0002: invalid device name \"" + deviceName_ + "\".");
        return;
    }
    // A section without a LUMO_CODE value cannot be compiled for, so it counts as an invalid name
    // too. Both error returns leave the template name, CPU_TYPE and family code untouched.
    if (model->lumoCode.empty()) {
        ReportError(line, "error LU0002: Invalid device name \"" + deviceName_ + "\".");
        return;
    }
    lumoCode_ = platform::ToUpperAscii(model->lumoCode);
    cpuType_ = deviceSettings_->ReadString(model->section, "CPU_TYPE");
    Context().familyCode = FamilyCodeOf(cpuType_);
}

} // namespace lubrik
