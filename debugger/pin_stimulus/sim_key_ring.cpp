/*
 * Passes key events through atomic slots whose zero value means free: Push fills the slot at the
 * write index, Pop empties the one at the read index, and both indexes wrap at the ring's size.
 */
#include "pin_stimulus/sim_key_ring.h"

namespace debugger {

bool SimKeyRing::Push(std::uint32_t code, bool press)
{
    std::atomic<std::uint32_t>& slot = slots_[writeIndex_];
    if (slot.load(std::memory_order_acquire) != 0)
        return false;
    // The in-use bit keeps the word non-zero even for a release of code 0.
    slot.store(kInUse | (press ? kPress : 0) | (code & 0xFFFF), std::memory_order_release);
    writeIndex_ = (writeIndex_ + 1) % kSize;
    return true;
}

bool SimKeyRing::Pending() const
{
    return slots_[readIndex_].load(std::memory_order_acquire) != 0;
}

bool SimKeyRing::Pop(KeyEvent& event)
{
    std::atomic<std::uint32_t>& slot = slots_[readIndex_];
    const std::uint32_t word = slot.load(std::memory_order_acquire);
    if (word == 0)
        return false;
    slot.store(0, std::memory_order_release);
    readIndex_ = (readIndex_ + 1) % kSize;
    event = {word & 0xFFFF, (word & kPress) != 0};
    return true;
}

void SimKeyRing::Clear()
{
    for (std::atomic<std::uint32_t>& slot : slots_)
        slot.store(0, std::memory_order_relaxed);
    writeIndex_ = 0;
    readIndex_ = 0;
}

} // namespace debugger
