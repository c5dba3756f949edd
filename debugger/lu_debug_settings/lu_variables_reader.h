// The debugger variables of LuDebugging.ini: [Variables] Count and
// Item0..ItemN, their parts from [Variables Mapping] or, for port variables
// ("P" and a digit), from the section of the chip's CPU type.
#pragma once

#include "platform/ini_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace debugger {

struct LuVariablePart {
    std::string text;       // a RAM address as text, or an I/O register name
    std::uint32_t mask = 0;
};

struct LuDebugVariable {
    std::string name;
    std::uint32_t partCount = 0;
    bool inRam = false;      // parts are RAM addresses, not register names
    bool secondFlag = false; // kept as read; no view uses it
    std::uint32_t displayFormat = 0; // 0 switch, 2 binary, 10 decimal, 16 hexadecimal
    std::uint32_t lastNumber = 0;    // kept as read; no view uses it
    std::vector<LuVariablePart> parts;
};

// More variables than a session could show: a count above it is a damaged file.
inline constexpr std::uint32_t kMaxLuVariables = 65535;

struct LuVariableList {
    std::uint32_t count = 0; // [Variables] Count, which the variable view shows
    std::vector<LuDebugVariable> variables;
    std::string error; // why the file gave no list: "file(line): ..."; empty when it gave one
};

// The CPU type of the current chip model, as the device settings file gives it.
using DeviceCpuTypeSource = std::function<std::string()>;

LuVariableList LoadVariables(const platform::IniFile& settings, const DeviceCpuTypeSource& deviceCpuType);

} // namespace debugger
