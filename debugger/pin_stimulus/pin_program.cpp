/*
 * Builds and updates the word array that pin actions run from. Positions in it serve as
 * references, so words are appended and overwritten but not moved until Clear. Slot values must
 * change through SetSlot, which keeps the position sets behind Level in step. Follow reads enter
 * and leave the event lists while the program runs.
 */
#include "pin_stimulus/pin_program.h"

#include <vector>

namespace debugger {

void PinProgram::Clear()
{
    words.clear();
    for (std::vector<std::uint32_t>& list : lists)
        list.clear();
    header = MakeNoHeaders();
    lastSlot.fill(0);
    for (PinDriveSlots& slots : driveSlots_)
        slots.Clear();
    followPlaces_.clear();
    emptyPlaces_.fill(0);
}

std::uint32_t PinProgram::Append(std::initializer_list<std::uint32_t> entry)
{
    const auto position = static_cast<std::uint32_t>(words.size());
    words.insert(words.end(), entry);
    return position;
}

std::uint32_t PinProgram::NextSlot(std::uint32_t pinCode)
{
    const std::uint32_t pin = pinCode - kPinCodeFirstPin;
    if (header[pin] == kNoHeader) {
        header[pin] = Append({kResolvePin, pinCode, kSlotOff, 0});
        lists[pinCode].push_back(header[pin]);
        lists[kAllPinHeadersList].push_back(header[pin]);
        // The value sits at header + 2 and the link at header + 3, so for a first slot and a later
        // one alike the link is the word after the value.
        lastSlot[pin] = header[pin] + 2;
        return lastSlot[pin];
    }
    const std::uint32_t slot = Append({kSlotOff, 0});
    words[lastSlot[pin] + 1] = slot;
    lastSlot[pin] = slot;
    return slot;
}

void PinProgram::SetSlot(std::uint32_t pinHeader, std::uint32_t slot, std::uint32_t value)
{
    // The first slot is read where it stands.
    if (slot != pinHeader + 2)
        driveSlots_[PinOf(pinHeader)].Change(slot, words[slot], value);
    words[slot] = value;
}

std::uint32_t PinProgram::Level(std::uint32_t pinHeader) const
{
    return driveSlots_[PinOf(pinHeader)].Level(words[pinHeader + 2], words);
}

void PinProgram::ListFollowRead(std::uint32_t read)
{
    std::vector<std::uint32_t>& list = lists[words[read + 1]];
    // A read that is already listed is not added again.
    if (followPlaces_.try_emplace(read, list.size()).second)
        list.push_back(read);
}

void PinProgram::UnlistFollowRead(std::uint32_t read)
{
    const auto place = followPlaces_.find(read);
    if (place == followPlaces_.end())
        return;
    const std::uint32_t source = words[read + 1];
    std::vector<std::uint32_t>& list = lists[source];
    list[place->second] = kNoAction;
    // With four places, the second empty one leaves the list alone (4 > 4 fails) and the third
    // packs it (6 > 4).
    followPlaces_.erase(place);
    // A list of empty places only is packed at once, so an empty list stays empty.
    if (++emptyPlaces_[source] * 2 > list.size())
        Pack(source);
}

void PinProgram::Pack(std::uint32_t code)
{
    std::vector<std::uint32_t>& list = lists[code];
    std::erase(list, kNoAction);
    emptyPlaces_[code] = 0;
    // Packing moves the remaining actions forward, so the recorded places of follow reads are
    // renewed.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const auto place = followPlaces_.find(list[i]); place != followPlaces_.end())
            place->second = i;
}

} // namespace debugger
