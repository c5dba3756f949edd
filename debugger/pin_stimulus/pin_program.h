// The compiled .PIN file: one array of 32-bit words holding pin headers,
// further drive slots and actions, and one event list per code naming the
// positions of the actions that a change of that key or pin runs.
#pragma once

#include "pin_stimulus/pin_drive_slots.h"
#include "pin_stimulus/pin_words.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace debugger {

// The first word of an action: what runs it.
enum PinHandler : std::uint32_t {
    kResolvePin = 1,            // pin header [handler, pin code, value, next]
    kSetPinOnCondition = 2,     // [handler, condition attribute, value, slot, header]
    kTogglePinOnKeyRelease = 3, // [handler, value, slot, header]
    kFollowPinOnCondition = 4,  // [handler, condition attribute, embedded read action]
    kFollowPinInput = 5,        // [handler, source pin code, slot, header]
};

// Drive slot values.
enum PinSlotValue : std::uint32_t {
    kSlotOff = 0, kSlotPullHigh = 1, kSlotPullLow = 2,
    kSlotDriveHigh = 4, kSlotDriveLow = 5, kSlotEnd = 6,
};

// Event list codes beside the keys and pins.
inline constexpr std::uint32_t kAllPinHeadersList = 247;

// One list of program positions per code: the actions a change of that key
// or pin runs, in file order.
using PinEventLists = std::array<std::vector<std::uint32_t>, kPinCodeCount>;

struct PinProgram {
    std::vector<std::uint32_t> words;
    PinEventLists lists;
    static constexpr std::uint32_t kNoHeader = 0xFFFFFFFFu;
    // A place in a list whose action has left it (see UnlistFollowRead);
    // neither a position nor kNoHeader, which a list's first place is
    // compared with.
    static constexpr std::uint32_t kNoAction = 0xFFFFFFFEu;
    static constexpr std::uint32_t kPinCount = kPinCodeCount - kPinCodeFirstPin;
    // Each pin's header position (kNoHeader until the pin is named) and its
    // last drive slot.
    std::array<std::uint32_t, kPinCount> header = MakeNoHeaders();
    std::array<std::uint32_t, kPinCount> lastSlot{};

    void Clear();
    std::uint32_t Append(std::initializer_list<std::uint32_t> entry);
    // The next drive slot of the pin: its header's on first use, else a new
    // slot chained behind the previous one.
    std::uint32_t NextSlot(std::uint32_t pinCode);

    // Every write of a drive slot comes here, so that the pin's level is
    // known without a walk of its chain.
    void SetSlot(std::uint32_t pinHeader, std::uint32_t slot, std::uint32_t value);
    std::uint32_t Level(std::uint32_t pinHeader) const;

    // The read action of a follow while its condition holds: listed once at
    // the end of its source pin's list, taken out again in constant time on
    // the average (its place is left empty until half the list is).
    void ListFollowRead(std::uint32_t read);
    void UnlistFollowRead(std::uint32_t read);

private:
    std::uint32_t PinOf(std::uint32_t pinHeader) const { return words[pinHeader + 1] - kPinCodeFirstPin; }
    void Pack(std::uint32_t code);

    std::array<PinDriveSlots, kPinCount> driveSlots_;
    std::unordered_map<std::uint32_t, std::size_t> followPlaces_; // listed read -> its place
    std::array<std::size_t, kPinCodeCount> emptyPlaces_{};

    static std::array<std::uint32_t, kPinCount> MakeNoHeaders()
    {
        std::array<std::uint32_t, kPinCount> headers;
        headers.fill(kNoHeader);
        return headers;
    }
};

} // namespace debugger
