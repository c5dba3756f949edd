// What the Search Symbol dialog does with the label the user chose: shows
// the source line of the code at the label (plus an offset written after
// "+"), or, in the watch modes, stores the name and its target address
// into a watch list.
#pragma once

#include "ide_core/source_display.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace assembler {
struct AsmState;
}

namespace shell {

// The watch list entry of list << 16 | index, taking a name and its address.
using SetWatchItemFunction = std::function<void(uint32_t listAndIndex, std::string_view name, uint32_t address)>;

// A mode whose upper half is 1 stores into the watch entry its low half
// names; any other mode shows the line. False when nothing was found to show.
bool ShowSymbolLocation(const assembler::AsmState& state, uint32_t mode, std::string_view text,
                        const SourceContext& context, const SetWatchItemFunction& setWatchItem);

} // namespace shell
