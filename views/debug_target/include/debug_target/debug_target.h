// What the debug views read and write of the debugged chip: values by
// encoded target address with their attribute word, and whether a run owns
// the target now. The debugger's target access stands behind it in the
// program; tests use FakeDebugTarget. GUI thread only. Qt-free.
#pragma once

#include <cstdint>

namespace views {

// A value and its attribute word: the display width in bits in the high
// half, the change mark in the low half (1 unchanged since the run began,
// 2 changed; 0 when the space gives none).
struct TargetValue {
    std::uint32_t value = 0;
    std::uint32_t attribute = 0;

    int Width() const { return static_cast<int>(attribute >> 16); }
    bool Changed() const { return (attribute & 0xFFFF) == 2; }
};

inline constexpr std::uint32_t MakeAttribute(int width, int mark)
{
    return (static_cast<std::uint32_t>(width) << 16) | static_cast<std::uint32_t>(mark);
}

class DebugTarget {
public:
    virtual ~DebugTarget() = default;
    // A run or a session worker holds the target: views show their last
    // texts and edit nothing.
    virtual bool Busy() const = 0;
    // `address` is an encoded TargetAddress (the space in bits 29 to 31).
    virtual TargetValue ReadTargetValue(std::uint32_t address) = 0;
    // False when nothing was written.
    virtual bool WriteTargetValue(std::uint32_t address, std::uint32_t value) = 0;
};

} // namespace views
