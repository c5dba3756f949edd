/*
 * Holds back typed characters after Arm until typing pauses for more than a second. Armed at 0 ms,
 * it stops keys at 900 and 1800 ms, then passes one at 2801 ms and disarms.
 */
#include "editor/typing_guard.h"

namespace editor {
namespace {

constexpr std::chrono::milliseconds kBurstGap{1000};

} // namespace

TypingGuard::TypingGuard(Clock clock) { SetClock(std::move(clock)); }

void TypingGuard::SetClock(Clock clock)
{
    clock_ = clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); });
}

void TypingGuard::Arm()
{
    stamp_ = clock_();
    armed_ = true;
}

bool TypingGuard::LetCharacterPass()
{
    if (!armed_)
        return true;
    const auto now = clock_();
    if (now - stamp_ <= kBurstGap) {
        // Each stopped character restarts the gap.
        stamp_ = now;
        return false;
    }
    armed_ = false;
    return true;
}

TypingGuard& ProgramTypingGuard()
{
    static TypingGuard guard;
    return guard;
}

} // namespace editor
