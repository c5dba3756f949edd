// The debugger variables of LuDebugging.ini: [Variables] Count and
// Item0..ItemN, their parts from [Variables Mapping] or, for port variables
// ("P" and a digit), from the section of the chip's CPU type.
#pragma once

#include "platform/ini_file.h"

#include <cstddef>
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

// What the chip and the views can use of the file; a file past one of these
// is damaged and gives no variables. A variable for every bit of the chip's
// RAM nibbles and I/O registers (128 x 4 + 56 x 8) and the few
// configuration values stays below:
inline constexpr std::uint32_t kMaxLuVariables = 1024;
// A value is read from at most this many parts (of 4 bits each):
inline constexpr std::uint32_t kMaxLuVariableParts = 10;
// Definition and parts lines, as the file's readers have always cut them:
inline constexpr std::size_t kMaxLuSettingsValueLength = 1023;

struct LuVariableList {
    std::uint32_t count = 0; // [Variables] Count, which the variable view shows
    std::vector<LuDebugVariable> variables;
    std::string error; // why the file gave no variables: "file(line): ..."; empty when nothing was wrong
};

// The CPU type of the current chip model, as the device settings file gives it.
using DeviceCpuTypeSource = std::function<std::string()>;

LuVariableList LoadVariables(const platform::IniFile& settings, const DeviceCpuTypeSource& deviceCpuType);

} // namespace debugger
