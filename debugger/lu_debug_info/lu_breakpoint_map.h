// The breakpoints the user set in a Lu script, by the .ASM line they stop
// at; the source editor walks them to draw its marks while a session
// start's revalidation refills them on its worker, hence the lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace debugger {

// Column and line as the editor gives them, counted from 0.
struct LuBreakpointPosition {
    std::uint32_t column = 0;
    std::uint32_t line = 0;
};

class LuBreakpointMap {
public:
    // Records the breakpoint and answers true when the .ASM line had none;
    // otherwise removes it, sets `slot` to 0 and answers false.
    bool Toggle(std::uint32_t asmLine, std::uint32_t column, std::uint32_t line, int& slot);
    int SlotOf(std::uint32_t asmLine) const;
    void Clear();
    // The next breakpoint in .ASM line order; false after the last one, and
    // the call after that starts again at the first.
    bool Next(LuBreakpointPosition& position);

private:
    struct Mark {
        LuBreakpointPosition position;
        int slot = 0;
    };
    mutable std::mutex lock_;
    std::map<std::uint32_t, Mark> marks_;
    // The .ASM line last given by Next; none when the walk starts afresh.
    // Keyed rather than an iterator so that toggles during a walk are safe.
    std::optional<std::uint32_t> cursor_;
};

} // namespace debugger
