// The target access as the watch rows and symbol tips read the target, and
// the way the name/value views write an edited value back: RAM through the
// RAM window, a bit or bit field of RAM or a named IO bit as a change of its
// location, the other spaces through WriteTargetValue.
#pragma once

#include "hosts/target_values.h"
#include "target_access/code_patches.h"

namespace debugger {

class AccessTargetValues : public TargetValues {
public:
    // Both outlive the object.
    AccessTargetValues(TargetAccess& access, CodePatches& patches) : access_(access), patches_(patches) {}

    uint32_t ReadTargetValue(uint32_t address, std::string* name, uint32_t& attribute) override;
    uint32_t ReadRamCell(uint32_t index, uint32_t& mark) override;
    // False for a space that takes no writes.
    bool WriteValueAt(uint32_t address, uint32_t value);

private:
    void WriteRamCell(uint32_t index, uint32_t value);

    TargetAccess& access_;
    CodePatches& patches_;
};

} // namespace debugger
