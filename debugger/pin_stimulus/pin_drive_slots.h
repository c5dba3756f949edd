// The drive slots of one pin behind its first, sorted by what each does to
// the pin's level. Slots are appended to the program as the file names them,
// so their positions grow along the pin's chain and each set keeps chain
// order: the level takes a few look-ups however many entries drive the pin.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace debugger {

class PinDriveSlots {
public:
    void Clear();
    // The slot at `position` changed its value from `before` to `after`.
    void Change(std::uint32_t position, std::uint32_t before, std::uint32_t after);
    // The pin's level, as a walk of its chain from the first slot's value
    // finds it: the first drive wins, else the last pull; an end stops the
    // walk, and a first slot that ends gives no level.
    std::uint32_t Level(std::uint32_t first, const std::vector<std::uint32_t>& words) const;

private:
    std::set<std::uint32_t>* SetOf(std::uint32_t value);

    std::set<std::uint32_t> pulls_;  // 1 and 2
    std::set<std::uint32_t> drives_; // every other value but 0 and the end
    std::set<std::uint32_t> ends_;
};

} // namespace debugger
