// Simulated key events: queued on the GUI thread, applied on the run thread.
#include "pin_stimulus/pin_stimulus.h"

#include <algorithm>

namespace debugger {
namespace {

constexpr std::uint32_t kPreviouslyDown = 1u << 14;
constexpr std::uint32_t kReleased = 1u << 15;
constexpr int kRunStateRun = 1;
constexpr int kRunStateHalt = 3;

bool IsDigitOrLetterKey(std::uint32_t code) { return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'); }

} // namespace

bool PinStimulus::QueueSimKeyEvent(std::uint32_t keyCode, std::uint32_t flags, unsigned modifiers)
{
    if (!Compiled() || !host_.RunBusy())
        return false;
    const bool press = (flags & kReleased) == 0;
    if (press && (flags & kPreviouslyDown))
        return true; // an auto-repeat
    if (!IsDigitOrLetterKey(keyCode))
        return false;
    std::uint32_t code = keyCode;
    if (modifiers & kSimKeyShift)
        code += kShiftKeyOffset;
    else if (modifiers & kSimKeyControl)
        code += kControlKeyOffset;
    if (program_.lists[code].empty())
        return false;
    ring_.Push(code, press); // a full ring drops the event; the key still counts as taken
    return true;
}

void PinStimulus::ApplySimKeyEvent()
{
    SimKeyRing::KeyEvent event{};
    if (!ring_.Pop(event) || event.code >= kPinCodeCount)
        return;
    keyState_ = event.press ? 1 : 2;
    const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), event.code);
    if (event.press == (held != heldKeys_.end()))
        return; // a press of a held key, or a release of one not held
    if (event.press)
        heldKeys_.push_back(event.code);
    else
        heldKeys_.erase(held);
    const std::vector<std::uint32_t>& actions = program_.lists[event.code];
    if (!actions.empty()) {
        host_.KeyEventPhaseHook(1);
        RunActions(actions);
        host_.KeyEventPhaseHook(2);
    }
    if (host_.RunState() == kRunStateHalt && host_.KeyWakesTarget())
        host_.SetRunState(kRunStateRun);
}

void PinStimulus::ReleaseSimKeys()
{
    if (heldKeys_.empty() || !Compiled())
        return;
    host_.KeyEventPhaseHook(1);
    keyState_ = 2;
    for (std::uint32_t code : heldKeys_)
        RunActions(program_.lists[code]);
    host_.KeyEventPhaseHook(2);
    heldKeys_.clear();
}

} // namespace debugger
