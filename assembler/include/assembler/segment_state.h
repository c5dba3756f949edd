// The segment state, the location counters that depend on it, the segment
// range lists written into module files and the simulation clock pair.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assembler {

enum SegmentKind : uint8_t {
    kSegmentData = 1,
    kSegmentConst = 2,
    kSegmentRam = 3,
    kSegmentCode = 4,
    kSegmentRom = 5,
    kSegmentCodeAlias = 6, // accepted wherever code is
};

// A stretch assembled in a segment: {section, start, length}. The section is
// the number of a named code section, 0 for the unnamed one. A stretch that
// an ORG began in an optimized module also keeps the ORG's address, where
// the link places it.
struct SegmentRange {
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t section = 0;
    uint32_t address = 0;
    bool operator==(const SegmentRange&) const = default;
};

enum RangeList : int { kCodeRanges = 0, kRomRanges = 1, kOrgRanges = 2 };

// One entry of the simulation-command list.
struct SimulationCommand {
    uint32_t address = 0;
    uint32_t code = 0;
    std::string name;
    bool operator==(const SimulationCommand&) const = default;
};

// A cycle counter kept as quotient and remainder in units of the clock in force.
struct CycleCount {
    uint32_t quotient = 0;
    uint32_t remainder = 0;
};

struct SimulationClock {
    uint32_t clockUnit = 0; // see kSimulationClockUnit
    uint32_t highDivisor = 0;
    uint32_t lowDivisor = 0;
    int current = 0;        // 0 high, 1 low
    uint32_t divisorInForce = 0;
    std::array<CycleCount, 3> counters{};
    // Tells the debugger the new high-clock divisor.
    std::function<void(uint32_t divisor)> setSimulatedClock;
};

struct SegmentState {
    std::array<uint32_t, 7> savedPc{}; // per segment kind
    uint32_t codeStart = 0;
    uint32_t romStart = 0;
    int statementState = 0;  // 1 after data lists and location changes in code
    bool keepModuleRanges = false; // the build records code and ROM ranges for module files
    bool orgPending = false;       // an ORG began a stretch not recorded yet
    SegmentRange orgStretch;
    uint32_t codeSection = 0; // 1-based in codeSections, 0 for the unnamed one
    std::vector<std::string> codeSections;
    std::array<std::vector<SegmentRange>, 3> ranges;
    std::vector<SimulationCommand> simulationCommands;
    SimulationClock clock;
    uint32_t listingIndex = 0; // the listing index stored with a location change
};

} // namespace assembler
