// The target's values as the symbol texts and the watch rows read them: the
// ROM, IO and extra register spaces through the target access, RAM through
// the RAM window. Each read first runs `beforeRead`, where the program
// brings its copy of the target up to date once per refresh. An edited value
// goes back the same ways: a bit or bit field of RAM or a named IO bit as a
// change of its location.
#pragma once

#include "hosts/target_values.h"
#include "target_access/code_patches.h"

#include <functional>

namespace debugger {

class AccessTargetValues : public TargetValues {
public:
    // `access` and `patches` outlive the object.
    AccessTargetValues(TargetAccess& access, CodePatches& patches, std::function<void()> beforeRead = {})
        : access_(access), patches_(patches), beforeRead_(std::move(beforeRead))
    {
    }

    uint32_t ReadTargetValue(uint32_t address, std::string* name, uint32_t& attribute) override;
    uint32_t ReadRamCell(uint32_t index, uint32_t& mark) override;
    // False for a space that takes no writes.
    bool WriteValueAt(uint32_t address, uint32_t value);

private:
    void WriteRamCell(uint32_t index, uint32_t value);

    TargetAccess& access_;
    CodePatches& patches_;
    std::function<void()> beforeRead_;
};

} // namespace debugger
