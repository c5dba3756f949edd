#include "pin_stimulus/pin_program.h"

namespace debugger {

void PinProgram::Clear()
{
    words.clear();
    for (std::vector<std::uint32_t>& list : lists)
        list.clear();
    header = MakeNoHeaders();
    lastSlot.fill(0);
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
        lastSlot[pin] = header[pin] + 2;
        return lastSlot[pin];
    }
    const std::uint32_t slot = Append({kSlotOff, 0});
    words[lastSlot[pin] + 1] = slot;
    lastSlot[pin] = slot;
    return slot;
}

} // namespace debugger
