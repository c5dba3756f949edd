// The stand-in's devices: the ICEs that PELCON_SIM_CONFIG describes (one
// plain ICE without it), each with its chip and its transcript, and what a
// test may do to them (remove, attach, reset behind the host's back).
#pragma once

#include "ice_firmware.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelcon_sim {

class SimDevices {
public:
    // Reads the configuration afresh: new devices and chips, empty transcripts.
    void Load();
    int Count() const;
    // Nothing for an index outside the enumeration.
    const char* Name(int index) const;
    bool Write(std::string_view name, const uint8_t* bytes, size_t length);
    bool Read(std::string_view name, uint8_t* buffer, size_t length);
    void SetTimeout(unsigned long milliseconds);
    const char* LastError() const { return lastError_.c_str(); }
    // "reset", "remove", "attach", "reset-seen": false for any other text.
    bool Control(std::string_view command);

private:
    struct Device {
        std::string name;
        std::unique_ptr<IceFirmware> firmware;
        std::ofstream transcript; // not open when none was asked for
    };

    Device* Find(std::string_view name);
    void Note(Device& device, const std::string& line);
    bool Fail(std::string text);

    std::vector<Device> devices_;
    bool removed_ = false;
    std::string lastError_;
};

} // namespace pelcon_sim
