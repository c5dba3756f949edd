// The words a module's statements placed without code records, as the
// module writer gives them to the link.
#pragma once

#include "assembler/asm_state.h"

#include <vector>

namespace assembler {

// The stretches in address order, none overlapping another, each word with
// the record of the last statement that placed it; neighbours of one
// record joined.
std::vector<WordStretch> LastPlacedStretches(const std::vector<WordStretch>& placed);

} // namespace assembler
