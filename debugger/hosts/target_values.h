// What the symbol texts and the watch rows read of the target: the
// target-access layer's values of the ROM, IO and extra register spaces,
// and the RAM window accessor's read of a RAM cell. The defaults are those
// of a target that was never written: every value 0 and unchanged.
#pragma once

#include <cstdint>
#include <string>

namespace debugger {

// Spaces of an encoded target address (bits 29-31).
inline constexpr uint32_t kSpaceMask = 0xE0000000u;
inline constexpr uint32_t kRamSpace = 0x00000000u;
inline constexpr uint32_t kRomSpace = 0x20000000u;
inline constexpr uint32_t kBitSpace = 0x40000000u;     // a bit of a RAM location (watch rows only)
inline constexpr uint32_t kIoSpace = 0x60000000u;
inline constexpr uint32_t kRegisterSpace = 0x80000000u;
inline constexpr uint32_t kIoBitSpace = 0xA0000000u;   // a named IO bit (watch rows only)

// Attribute words: the width in bits above bit 16, the change mark below.
inline constexpr uint32_t kValueUnchanged = 1;
inline constexpr uint32_t kValueChanged = 2;
inline constexpr uint32_t AttributeOf(uint32_t widthBits, uint32_t mark) { return widthBits << 16 | mark; }
inline constexpr uint32_t WidthOf(uint32_t attribute) { return attribute >> 16; }

class TargetValues {
public:
    virtual ~TargetValues() = default;

    // ReadTargetValue of the target-access layer for the ROM, IO and extra
    // register spaces. `name`, when given, takes the value's display name.
    virtual uint32_t ReadTargetValue(uint32_t /*address*/, std::string* /*name*/, uint32_t& attribute)
    {
        attribute = AttributeOf(4, kValueUnchanged);
        return 0;
    }
    // The RAM window accessor's read of cell `index`: the value and the
    // change mark, 0 at or above the RAM size.
    virtual uint32_t ReadRamCell(uint32_t /*index*/, uint32_t& mark)
    {
        mark = kValueUnchanged;
        return 0;
    }
};

} // namespace debugger
