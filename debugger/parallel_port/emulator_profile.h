// The emulator boards the parallel-port interface knows: how to recognise
// each over JTAG and how to configure its FPGA.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace debugger {

enum FpgaConfigMode : std::uint32_t {
    kFpgaListEnd = 0,     // ends a list of profiles
    kFpgaDecimalText = 1, // decimal byte values written "%d,"
    kFpgaBitstream = 2,   // a binary bitstream
};

struct EmulatorProfile {
    std::vector<std::uint32_t> statusResults; // status-line test results of the board; empty: any
    std::uint32_t variantFlags = 0;
    std::uint32_t readinessWord = 0;      // passed to the board-readiness hook
    std::uint32_t instructionLength = 0;  // bits
    std::uint32_t dataLength = 0;         // bits
    std::uint32_t firstInstruction = 0;
    std::uint32_t expectedCapture = 0;
    std::uint32_t captureMask = 0;
    std::uint32_t idcodeInstruction = 0;
    std::uint32_t expectedIdcode = 0;
    std::uint32_t idcodeMask = 0;
    std::uint32_t configMode = kFpgaListEnd;
    std::string bitstreamFile;
};

// The built-in list, ended by a profile of mode 0.
std::span<const EmulatorProfile> BuiltInEmulatorProfiles();

} // namespace debugger
