// Keeping the last build's source positions in step with the editor: when a
// built source is saved after lines were inserted or deleted, its code
// records and symbol positions move to the lines' new numbers.
#pragma once

#include <cstdint>
#include <span>

namespace assembler {

struct AsmState;

// lineMap[old line] is the line's new number, 0 when it was deleted. Code
// records (after a successful build, or while one runs) and symbol
// definitions of the file follow the map; a deleted line becomes
// kLineRemovedByEdit (0xFFFFE in a packed position). While a build runs the
// positions of pending references follow too.
void RemapSourceLines(AsmState& state, int fileIndex, std::span<const uint32_t> lineMap, bool buildRunning);

} // namespace assembler
