// A target value edited in a cell: read when the editor opens, written
// once when it closes. Escape writes nothing (a write of the old value
// would still reach the chip, where some registers change their partner);
// a value needs all its bits below its width; a busy target is neither
// read for an edit nor written. Qt-free.
#pragma once

#include "debug_target/debug_target.h"

#include <cstdint>
#include <optional>

namespace views {

class CellValueEdit {
public:
    // None while the target is busy or when the value has no width: no
    // editor opens then.
    static std::optional<CellValueEdit> Begin(DebugTarget& target, std::uint32_t address);

    std::uint32_t Address() const { return address_; }
    const TargetValue& Value() const { return value_; }
    // Values must stay below 2 to the power of the width.
    std::uint64_t Limit() const;
    // Writes `value` (none: the text did not parse) unless the edit ended
    // with Escape, the value is too wide or the target is busy; true when
    // it was written.
    bool Accept(DebugTarget& target, int lastKey, std::optional<std::uint32_t> value) const;

private:
    CellValueEdit(std::uint32_t address, TargetValue value) : address_(address), value_(value) {}

    std::uint32_t address_;
    TargetValue value_;
};

} // namespace views
