// The event tables of the second build of the QXPCM module: one value a
// line, "<table path>_<line>=<value>", for the first six playback rates of
// the timing tables (no "_10k"). Waits are counted in whole time units.
#pragma once

#include "event_tables/timed_events.h"

#include <string>
#include <vector>

namespace vawen {

constexpr int kKeyValueTableCount = 6;

// What stands in the current folder, in place of the tables, after a wave
// without event cues.
constexpr const char* kNoEventFileName = "noevent.dat";
constexpr const char* kNoEventText = " 0ff 000 ";

// The text of the table at `tablePath` for the legal events, in any order
// (ordered here by time, equal times keeping their order).
std::string KeyValueTableText(const std::string& tablePath, std::vector<TimedEvent> events);

} // namespace vawen
