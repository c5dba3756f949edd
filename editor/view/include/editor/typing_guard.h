// The guard that drops the burst of keystrokes that arrives when a run of
// the debugger ends: once armed, a character that follows the previous one
// (or the arming) within a second is dropped; the first after a longer
// pause disarms the guard and goes in. The program keeps one, armed by the
// debugger (StartTypingGuard) and asked by the assembly views.
#pragma once

#include <chrono>
#include <functional>

namespace editor {

class TypingGuard {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Without a clock, the steady clock.
    explicit TypingGuard(Clock clock = {});
    // Tests put in their own clock; none puts the steady clock back.
    void SetClock(Clock clock);

    void Arm();
    bool Armed() const { return armed_; }
    // Whether a character arriving now may go in.
    bool LetCharacterPass();

private:
    Clock clock_;
    bool armed_ = false;
    std::chrono::steady_clock::time_point stamp_{};
};

// The program's guard.
TypingGuard& ProgramTypingGuard();
// Called by the debugger when a run, step, animation or session start ends.
inline void StartTypingGuard() { ProgramTypingGuard().Arm(); }

} // namespace editor
