/*
 * Keeps at most one breakpoint per .ASM line in a sorted map, which toggling, look-up, clearing
 * and the resumable walk all reach under one lock held for the whole call.
 */
#include "lu_debug_info/lu_breakpoint_map.h"

namespace debugger {

bool LuBreakpointMap::Toggle(std::uint32_t asmLine, std::uint32_t column, std::uint32_t line, int& slot)
{
    const std::lock_guard<std::mutex> guard(lock_);
    if (marks_.erase(asmLine)) {
        slot = 0;
        return false;
    }
    marks_.emplace(asmLine, Mark{{column, line}, slot});
    return true;
}

int LuBreakpointMap::SlotOf(std::uint32_t asmLine) const
{
    const std::lock_guard<std::mutex> guard(lock_);
    auto found = marks_.find(asmLine);
    return found == marks_.end() ? 0 : found->second.slot;
}

void LuBreakpointMap::Clear()
{
    const std::lock_guard<std::mutex> guard(lock_);
    marks_.clear();
    cursor_.reset();
}

bool LuBreakpointMap::Next(LuBreakpointPosition& position)
{
    const std::lock_guard<std::mutex> guard(lock_);
    // Strictly above the last line given: after 10, with 20 and 30 stored, this finds 20 even if
    // 10 was removed meanwhile.
    auto next = cursor_ ? marks_.upper_bound(*cursor_) : marks_.begin();
    if (next == marks_.end()) {
        cursor_.reset();
        return false;
    }
    cursor_ = next->first;
    position = next->second.position;
    return true;
}

} // namespace debugger
