// The value of a watch row: the encoded address it stands at, its display
// name and its value with the attribute word the views colour it by.
#pragma once

#include "symbols/value_texts.h"
#include "watch/watch_slot.h"

#include <cstdint>
#include <string>

namespace assembler {
struct AsmState;
struct SymbolRecord;
} // namespace assembler

namespace debugger {

// Rows without a value address (unknown names, aggregates).
inline constexpr uint32_t kNoWatchAddress = 0xFFFFFFFFu;
// The width aggregates show their start address with.
inline constexpr uint32_t kAggregateWidth = 24;

// 1 for the data kinds, the type's size for typed symbols, else 0.
uint32_t SymbolElementSize(const assembler::AsmState& state, const assembler::SymbolRecord& symbol);
// The array length of a data or typed symbol; 0 for one element.
uint32_t SymbolElementCount(const assembler::AsmState& state, const assembler::SymbolRecord& symbol);
// The size of one element of a row of an array of structures (kind 15).
uint32_t StructElementSize(const assembler::AsmState& state, const WatchSlot& structArray);

uint32_t WatchNodeTargetAddress(const assembler::AsmState& state, const WatchSlot& slot);

// The row's name as its view shows it.
std::string WatchNodeName(TargetValues& target, const WatchSlot& slot);
// The row's value; kind 3 reads as all ones with attribute 0, the
// aggregates as their start address, 24 bits wide and unchanged.
TargetRead DescribeWatchNode(const assembler::AsmState& state, TargetValues& target, const WatchSlot& slot);

} // namespace debugger
