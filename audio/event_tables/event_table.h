// The event time table of a wave: its cue labels "E<number>" as events at
// times in 4 ms ticks of the chip's playback rate, written as a list of
// hexadecimal command words (the wave's name with the extension .dat).
#pragma once

#include "event_tables/timed_events.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vawen {

class CEventTable {
public:
    void Append(const TimedEvent& record) { records_.push_back(record); }
    size_t GetCount() const { return records_.size(); }
    const TimedEvent& GetAt(size_t i) const { return records_.at(i); }

    // Orders the records by time, drops those at the time of the record
    // before and gives each the delay since the one before.
    void OrderWithDelays();
    // The table text; the records' times must be delays (OrderWithDelays).
    std::string Text() const;

private:
    std::vector<TimedEvent> records_;
};

// The rate the chip plays a wave of `rate` Hz at: 128 kHz divided by the
// nearest divider from 2 to 50.
int ChipSampleRate(uint32_t rate);

// The event number of a label "E" or "e" followed by decimal digits only
// (none counts as 0), at most 4096.
std::optional<int> ParseEventLabel(const std::string& label);

// Writes the event time table beside the wave; false when the wave can't be
// read, has no cue points (the table then holds only "000" tokens) or the
// table can't be written.
bool WriteEventTimeTable(const std::string& wavePath);

} // namespace vawen
