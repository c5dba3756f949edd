/*
 * Builds simulated ICEs from an INI file, passes transfers to them by device name and logs the
 * traffic. Load fills the device list; Write and Read then find a device, hand the bytes to its
 * IceFirmware and note the outcome in its transcript. A failed transfer leaves its text in
 * lastError_, which a later success does not clear. Removal is one flag shared by all devices:
 * they vanish from Count, Name and Find but keep their chip state. There is no locking here;
 * pelcon.cpp makes its calls under its own mutex.
 */
#include "sim_devices.h"

#include "platform/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pelcon_sim {
namespace {

constexpr const char* kConfigVariable = "PELCON_SIM_CONFIG";
constexpr const char* kNotConnectedText = "The device is not connected.";
constexpr const char* kNoReplyText = "The device has no reply to read.";
constexpr const char* kRefusedText = "The device did not take the transfer.";

std::string DefaultName(int index)
{
    return "\\\\?\\usb#vid_5a4e&pid_0ace#ICE" + std::to_string(index) + "#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}";
}

// " 03 01 ..." as the transcript shows bytes.
std::string Hex(const uint8_t* bytes, size_t length)
{
    std::string text;
    char byte[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, " %02X", bytes[i]);
        text += byte;
    }
    return text;
}

uint8_t ReadByte(const platform::IniSnapshot& ini, const std::string& section, const char* key, uint8_t fallback)
{
    const std::string text = ini.ReadString(section, key);
    // Base 0 takes "0x28" as hex, "40" as decimal and "010" as octal 8. The cast keeps the low 8
    // bits, and text that is no number gives 0, not the fallback.
    return text.empty() ? fallback : static_cast<uint8_t>(std::strtoul(text.c_str(), nullptr, 0));
}

std::vector<uint8_t> ReadBytes(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        bytes.push_back(static_cast<uint8_t>(std::strtoul(word.c_str(), nullptr, 16)));
    return bytes;
}

} // namespace

void SimDevices::Load()
{
    // This destroys the old chips, closes their transcripts before the same files are reopened
    // below, and ends the life of the pointers Name gave out.
    devices_.clear();
    removed_ = false;
    lastError_.clear();
    const char* configPath = std::getenv(kConfigVariable);
    const std::filesystem::path config = configPath ? configPath : "";
    const platform::IniSnapshot ini(config);
    const long count = ini.ReadInt("Pelcon", "Devices", 1);
    // A count of zero or less gives no devices, and one above 16 is cut to 16.
    for (long index = 0; index >= 0 && index < count && index < 16; ++index) {
        const std::string section = "Device" + std::to_string(index);
        IceFaults faults;
        faults.identity = ReadByte(ini, section, "Identity", faults.identity);
        faults.identification = ReadByte(ini, section, "Identification", faults.identification);
        faults.compareError = ini.ReadInt(section, "CompareError", 0) != 0;
        faults.failWrite = ReadBytes(ini.ReadString(section, "FailWrite"));
        // The reference holds for the rest of this pass because devices_ grows only here.
        Device& device = devices_.emplace_back();
        device.name = ini.ReadString(section, "Name", DefaultName(int(index)));
        device.firmware = std::make_unique<IceFirmware>(std::move(faults));
        const std::string transcript = ini.ReadString(section, "Transcript");
        if (!transcript.empty())
            device.transcript.open(config.parent_path() / transcript, std::ios::binary | std::ios::trunc);
    }
}

int SimDevices::Count() const
{
    return removed_ ? 0 : int(devices_.size());
}

const char* SimDevices::Name(int index) const
{
    return index >= 0 && index < Count() ? devices_[index].name.c_str() : nullptr;
}

SimDevices::Device* SimDevices::Find(std::string_view name)
{
    if (removed_)
        return nullptr;
    for (Device& device : devices_)
        if (device.name == name)
            return &device;
    return nullptr;
}

void SimDevices::Note(Device& device, const std::string& line)
{
    // std::endl flushes each line, so a test can read the transcript while the device still has it
    // open.
    if (device.transcript.is_open())
        device.transcript << line << std::endl;
}

bool SimDevices::Fail(std::string text)
{
    // The constant false lets a caller write "taken || Fail(text)" and set the error only on
    // failure.
    lastError_ = std::move(text);
    return false;
}

bool SimDevices::Write(std::string_view name, const uint8_t* bytes, size_t length)
{
    Device* device = Find(name);
    if (!device)
        return Fail(kNotConnectedText);
    const bool taken = device->firmware->Receive(bytes, length);
    const std::string line = "W " + std::to_string(length) + ":" + Hex(bytes, length);
    Note(*device, taken ? line : line + " (refused)");
    return taken || Fail(kRefusedText);
}

bool SimDevices::Read(std::string_view name, uint8_t* buffer, size_t length)
{
    Device* device = Find(name);
    if (!device)
        return Fail(kNotConnectedText);
    const bool replied = device->firmware->TakeReply(buffer, length);
    // The buffer is logged only when a reply came; otherwise the line reads like "R 16: no reply".
    Note(*device, "R " + std::to_string(length) + ":" + (replied ? Hex(buffer, length) : " no reply"));
    return replied || Fail(kNoReplyText);
}

void SimDevices::SetTimeout(unsigned long milliseconds)
{
    // The timeout changes nothing in the devices. It is only logged, as "T 1000" for 1000, and
    // removed devices log it too.
    for (Device& device : devices_)
        Note(device, "T " + std::to_string(milliseconds));
}

bool SimDevices::Control(std::string_view command)
{
    if (command == "reset")
        Load();
    else if (command == "remove")
        removed_ = true;
    else if (command == "attach")
        removed_ = false;
    else if (command == "reset-seen")
        for (Device& device : devices_)
            device.firmware->ResetBehindHostsBack();
    else
        return false;
    return true;
}

} // namespace pelcon_sim
