// The actions of the compiled program and the propagation of pin changes;
// all run on the run thread.
#include "pin_stimulus/pin_stimulus.h"

#include <vector>

namespace debugger {
namespace {

constexpr int kRunStateStop = 2;
constexpr int kRunStateHaltStop = 4;
constexpr int kRunStateTrace = 5;
constexpr std::uint32_t kPinsPerPropagation = 16;

// Swaps 1 and 2; 0, no change to act on, stays 0.
std::uint32_t Reversed(std::uint32_t state) { return state == 1 ? 2 : state == 2 ? 1 : 0; }

} // namespace

// Returns 1 when the condition begins to hold, 2 when it ends and 0 when there is nothing to do.
// It reads the state left by the latest key or pin event, so keyState_ or pinState_ must be set
// before the actions run. Toggle conditions give 0 here, as their action looks at keyState_
// itself.
std::uint32_t PinStimulus::PinConditionState(std::uint32_t attribute) const
{
    const std::uint32_t mode = attribute & kPinModeMask;
    if (mode != kPinModePlain && mode != kPinModeInverted)
        return 0;
    std::uint32_t state = 0;
    if (attribute & kPinKindKey)
        state = keyState_;
    else if (attribute & kPinKindPin)
        state = pinState_;
    return mode == kPinModeInverted ? Reversed(state) : state;
}

void PinStimulus::ResolvePin(std::uint32_t header)
{
    host_.PinOutputsChangedHook(program_.words[header + 1] - kPinCodeFirstPin, program_.Level(header));
}

void PinStimulus::RunAction(std::uint32_t position)
{
    // A follow that ended can leave this mark in its source's list; it is no index into the words.
    if (position == PinProgram::kNoAction)
        return;
    const std::vector<std::uint32_t>& words = program_.words;
    switch (words[position]) {
    case kResolvePin:
        ResolvePin(position);
        break;
    case kSetPinOnCondition: {
        const std::uint32_t state = PinConditionState(words[position + 1]);
        if (state == 0)
            return;
        // A condition that ends switches the slot off, so the other slots of the pin decide its
        // level again.
        program_.SetSlot(words[position + 4], words[position + 3], state == 1 ? words[position + 2] : kSlotOff);
        ResolvePin(words[position + 4]);
        break;
    }
    case kTogglePinOnKeyRelease: {
        // Acting on the release alone makes one press and release toggle the slot once.
        if (keyState_ != 2)
            return;
        const std::uint32_t slot = words[position + 2];
        program_.SetSlot(words[position + 3], slot, words[slot] != kSlotOff ? kSlotOff : words[position + 1]);
        ResolvePin(words[position + 3]);
        break;
    }
    case kFollowPinOnCondition: {
        const std::uint32_t state = PinConditionState(words[position + 1]);
        // The words from here on form a complete kFollowPinInput action, so the same position can
        // be listed under the source pin and run by itself. Its slot and header are therefore at
        // read + 2 and read + 3.
        const std::uint32_t read = position + 2;
        if (state == 1) {
            program_.ListFollowRead(read);
            // Run at once, so that the pin takes the source's present level without waiting for
            // its next change.
            RunAction(read);
        } else if (state == 2) {
            program_.UnlistFollowRead(read);
            program_.SetSlot(words[read + 3], words[read + 2], kSlotOff);
            ResolvePin(words[read + 3]);
        }
        break;
    }
    case kFollowPinInput:
        program_.SetSlot(words[position + 3], words[position + 2],
                         host_.ReadPinInput(words[position + 1] - kPinCodeFirstPin));
        ResolvePin(words[position + 3]);
        break;
    default:
        break;
    }
}

// Runs a copy of the list: a follow action may change the list it stands in.
void PinStimulus::RunActions(const std::vector<std::uint32_t>& positions)
{
    const std::vector<std::uint32_t> copy = positions;
    for (std::uint32_t position : copy)
        RunAction(position);
}

// The pin levels are reported first, then every pin is treated as changed, in groups of 16, so
// that conditions and follows start from the real inputs.
void PinStimulus::InitPinStates()
{
    if (!Compiled())
        return;
    RunActions(program_.lists[kAllPinHeadersList]);
    for (std::uint32_t first = 0; first < PinProgram::kPinCount; first += kPinsPerPropagation)
        PinInputsChanged(first, 0xFFFF);
}

void PinStimulus::PinInputsChanged(std::uint32_t firstPin, std::uint32_t mask)
{
    for (std::uint32_t bit = 0; bit < kPinsPerPropagation; ++bit) {
        const std::uint32_t pin = firstPin + bit;
        if ((mask & (1u << bit)) == 0 || pin >= PinProgram::kPinCount)
            continue;
        const std::vector<std::uint32_t>& list = program_.lists[kPinCodeFirstPin + pin];
        // A pin named in the first column keeps its header in its list, so an empty list means
        // that the file gives this pin no level.
        if (list.empty()) {
            host_.PinOutputsChangedHook(pin, kSlotOff);
            continue;
        }
        // A copy, because a follow may add to or pack this very list while it runs.
        std::vector<std::uint32_t> actions = list;
        // A header at the front is resolved before the input is read. One that stands further back
        // is resolved in its turn by the loop below.
        if (actions.front() == program_.header[pin]) {
            ResolvePin(actions.front());
            actions.erase(actions.begin());
            if (actions.empty())
                continue;
        }
        const std::uint32_t input = host_.ReadPinInput(pin);
        // Pulled or driven high (1, 4) counts as 1, pulled or driven low (2, 5) as 2, and anything
        // else as no change.
        pinState_ = (input == 1 || input == 4) ? 1 : (input == 2 || input == 5) ? 2 : 0;
        for (std::uint32_t position : actions)
            RunAction(position);
    }
}

void PinStimulus::PortInputChanged(std::uint32_t port, std::uint32_t mask)
{
    // While tracing, a change is at most logged; no action runs.
    if (host_.RunState() == kRunStateTrace) {
        if (host_.TraceLogOn())
            host_.StepLogHook(1);
        return;
    }
    // Ports are 8 pins apart, so bit 0 of the mask for port 3 is pin 24.
    PinInputsChanged(8 * port, mask);
    if (host_.RunState() == kRunStateHaltStop && host_.KeyWakesTarget())
        host_.SetRunState(kRunStateStop);
    if (host_.RunBusy())
        host_.KeyEventPhaseHook(2);
}

} // namespace debugger
