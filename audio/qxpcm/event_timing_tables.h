// The seven event timing tables that the QXPCM front end writes beside a
// wave: one per playback rate of the chip, each a list of three-character
// tokens that the word-list compiler can read.
#pragma once

#include "event_tables/timed_events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vawen {

constexpr int kEventTimingTableCount = 7;

// "" for the wave's own rate, then "_6k", "_8k", "_12k", "_16k", "_22k", "_10k".
const char* EventTimingTableSuffix(int table);

// A cue position in the time units of a table. Table 0 divides by the
// wave's rate in kHz (whole numbers, rate at least 1000); the others divide
// by their fixed divisor, a quotient between 0 and 1 counting as 1. The
// 8 kHz table divides by 7.81 when the "cue " chunk follows the data
// directly, else by 7.8125.
uint32_t EventTimingTableTime(int table, uint32_t position, uint32_t sampleRate, bool cueDirectlyAfterData);

// The text of one table for the legal events, in any order (ordered here by
// time, equal times keeping their order). Waits are in ticks of 4 units
// with the remainder carried to the next event; a wait below one tick is
// written as one tick.
std::string EventTimingTableText(std::vector<TimedEvent> events);

} // namespace vawen
