// What the ICE operations ask of the rest of the debugger: the built
// program (its ROM image, labels and statement lines), leaving debug mode,
// and the target-access cache that a run makes stale.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace debugger {

class IceProgram {
public:
    virtual ~IceProgram() = default;
    // The code words the last build emitted, from address 0.
    virtual std::vector<uint16_t> CodeImage() = 0;
    // The code address of a label of the last build, or -1.
    virtual int32_t LabelAddress(std::string_view name) = 0;
    // The first statement start of the 1-based `line` in the file of the
    // current source position, or -1.
    virtual int32_t StatementOfLine(uint32_t line) = 0;
    // Restores patched code, ends the session's flags and leaves the debug layout; any thread.
    virtual void LeaveDebugMode() = 0;
    // The crosswise pair of I/O registers 26 and 27 is read from the ICE again.
    virtual void InvalidatePairCache() {}
};

} // namespace debugger
