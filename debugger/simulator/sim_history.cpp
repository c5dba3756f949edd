/*
 * Keeps recorded steps in a ring, where write_ is the next slot and behind_ counts the entries a
 * replay has yet to pass.
 */
#include "simulator/sim_history.h"

namespace debugger {

void SimHistory::Record(uint32_t pc, uint32_t value, uint32_t cycleCount)
{
    if (behind_ != 0) {
        StepForward();
        return;
    }
    ring_[write_] = {pc, value, (cycleCount & 0xFF) << 24 | (counter & 0xFFFFFF)};
    write_ = (write_ + 1) % kEntries;
    if (count_ < kEntries)
        ++count_;
}

void SimHistory::Clear()
{
    write_ = 0;
    count_ = 0;
    behind_ = 0;
    replaying = false;
}

uint32_t SimHistory::TracePosition() const
{
    const uint32_t count = count_;
    if (count == 0)
        return kNoTracePosition;
    // With 9 entries and 7 unread this packs 2 << 16 | 9.
    return (count - behind_) << 16 | count;
}

} // namespace debugger
