// The chip section of LuDebugging.ini: the first section whose name begins
// with the CPU type that the .DBG names (a CPU type "TQ40" finds
// "[TQ40030A]"), giving the memory layout and port names of the chip.
#pragma once

#include "platform/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {

struct LuChipValues {
    std::uint32_t memory4BitModeSize = 16;
    std::uint32_t memory8BitModeSize = 8;
    std::uint32_t memoryStartAddr = 48;
    std::uint32_t irInMemoryMap = 78; // RAM address of the IR input flag
    std::vector<std::string> ports;
    std::vector<std::string> inputPorts;  // rows of the key matrix
    std::vector<std::string> outputPorts; // columns of the key matrix
    std::vector<std::uint32_t> inputStateMemMap; // RAM of the current input state
};

// Numbers the section gives replace the earlier ones; lists are appended to.
// `widestName` grows to the longest port name.
void LoadChipSection(const platform::IniFile& settings, std::string_view cpuType, LuChipValues& chip,
                     std::size_t& widestName);

} // namespace debugger
