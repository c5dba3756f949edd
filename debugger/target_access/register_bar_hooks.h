// The system register bar's hooks into the target, each given the field's
// parameter first. This build has no registers behind the bar: the reads
// answer 0 and the writes do nothing. Values of more than 8 digits travel in
// the shared pair (lower half, upper half).
#pragma once

#include <cstdint>

namespace debugger {

struct RegisterBarWidePair {
    uint32_t low = 0;
    uint32_t high = 0;
};

class RegisterBarHooks {
public:
    virtual ~RegisterBarHooks() = default;

    // A byte; `flag` marks bits for highlighting (left alone here).
    virtual uint32_t RegisterBarReadValue(uint32_t /*parameter*/, uint32_t& /*flag*/) { return 0; }
    // Up to 32 bits; fills the pair for wider fields.
    virtual uint32_t RegisterBarReadWord(uint32_t /*parameter*/, uint32_t& flag)
    {
        flag = 0;
        return 0;
    }
    virtual void RegisterBarWriteByte(uint32_t /*parameter*/, uint8_t /*value*/) {}
    // A value of more than 8 digits is taken from the pair.
    virtual void RegisterBarWriteWord(uint32_t /*parameter*/, uint32_t /*value*/) {}
    virtual void RegisterBarBeginEdit(uint32_t /*parameter*/) {}

    RegisterBarWidePair& WidePair() { return widePair_; }

private:
    RegisterBarWidePair widePair_;
};

} // namespace debugger
