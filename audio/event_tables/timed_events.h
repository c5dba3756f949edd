// What every event table of vawen is made of: events at times, ordered by
// time and written as the gaps between them, in tokens of three hexadecimal
// digits and a blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vawen {

struct TimedEvent {
    uint32_t time;
    int event;
};

// The events ordered by time (equal times keep their order), each time
// turned into the gap to the event before it (the first stays absolute).
// `dropRepeatedTimes` first removes every event at the time of the one before.
std::vector<TimedEvent> EventTimeGaps(std::vector<TimedEvent> events, bool dropRepeatedTimes);

// "%03x " of the value: always three characters and a blank.
std::string EventTableToken(unsigned value);

} // namespace vawen
