// The emulator's data (RAM) breakpoint: its settings, their lines in the
// [Ram_Break] section of a project or state file, the code the debugger's
// target hook takes, and the rules of the dialog's hex fields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class IniFile;
}

namespace shell {

inline constexpr std::array<const char*, 3> kBreakSpaces = {"RAM", "I/O", "ROM"};
inline constexpr std::array<const char*, 3> kBreakAccesses = {"R", "W", "RW"};
inline constexpr std::array<const char*, 6> kBreakOperators = {">", ">=", "<", "<=", "==", "!="};
inline constexpr std::array<const char*, 4> kBreakLinks = {"AND", "OR", "XOR", "THEN"};
inline constexpr int kLinkThen = 3;

struct RegisterBreakSettings {
    bool changed = false; // confirmed in the dialog since the last load
    bool enabled = false;
    int access = 2;       // index into kBreakAccesses
    int space = 0;        // index into kBreakSpaces
    unsigned address = 0;
    unsigned filter1 = 0xF, filter2 = 0xF; // 4 bits each
    int operator1 = 1, operator2 = 1;      // index into kBreakOperators: ">="
    unsigned value1 = 0, value2 = 0;       // 4 bits each
    int link = kLinkThen;                  // index into kBreakLinks

    bool operator==(const RegisterBreakSettings&) const = default;
};

// The breakpoint of the run; the spaces the dialog offers (bit 0 RAM, bit 1
// I/O, bit 2 ROM).
RegisterBreakSettings& CurrentRegisterBreaks();
inline constexpr unsigned kRamOnlySpaceFilter = 1;

// "Break1" and "Condiction1" as stored.
std::string FormatBreakLine(const RegisterBreakSettings& settings);
std::string FormatConditionLine(const RegisterBreakSettings& settings);
// The settings of the two lines: a "Break1" without four known fields gives
// every default; a "Condiction1" without seven fields the condition's
// defaults; filters and values keep 4 bits; an unknown operator is ">=",
// an unknown link "THEN".
RegisterBreakSettings ParseBreakLines(std::string_view breakLine, std::string_view conditionLine);

// Load reads [Ram_Break] and clears changed; save writes it only when changed.
void SerializeRegisterBreaks(RegisterBreakSettings& settings, bool load, platform::IniFile& file);

// What the target hook takes: (code, address >> 8, address & 0xFF), code =
// (enabled ? access + 1 : 0) + 0x10 RAM, 0x20 I/O, 0x40 ROM.
struct RegisterBreakCode {
    int code;
    int high;
    int low;
    bool operator==(const RegisterBreakCode&) const = default;
};
RegisterBreakCode RegisterBreakCodeOf(const RegisterBreakSettings& settings);

// The address field: the text as one hex number, or nothing.
std::optional<unsigned> ParseHexAddress(std::string_view text);
// A filter or value field: 0 when unparsable, else its low 4 bits.
unsigned FourBitField(std::string_view text);

} // namespace shell
