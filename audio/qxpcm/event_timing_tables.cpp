/*
 * Converts cue positions into a table's time units and writes the events as text tokens, each wait
 * being split into two hex digits ahead of its event. Both halves rely on the caller using one
 * table number for the time and the suffix.
 */
#include "qxpcm/event_timing_tables.h"

#include <algorithm>

namespace vawen {
namespace {

struct TableRate {
    const char* suffix;
    double divisor; // samples per time unit; 0 for the wave's own rate
};

// The index is the table number: row 2 must stay the 8 kHz one, and "_10k" last, as the key=value
// build takes the first six.
constexpr TableRate kTables[kEventTimingTableCount] = {
    {"", 0.0},         {"_6k", 5.95238}, {"_8k", 7.8125}, {"_12k", 12.5},
    {"_16k", 15.63},   {"_22k", 20.83},  {"_10k", 9.62},
};

constexpr int kEightKilohertzTable = 2;

} // namespace

const char* EventTimingTableSuffix(int table)
{
    return kTables[table].suffix;
}

uint32_t EventTimingTableTime(int table, uint32_t position, uint32_t sampleRate, bool cueDirectlyAfterData)
{
    if (table == 0)
        return position / (sampleRate / 1000);
    double quotient = position / kTables[table].divisor;
    if (quotient == 0.0)
        return 0;
    if (quotient < 1.0)
        return 1;
    // Position 7812 gives 1000 with 7.81 but 999 with 7.8125.
    if (table == kEightKilohertzTable && cueDirectlyAfterData)
        quotient = position / 7.81;
    return static_cast<uint32_t>(quotient);
}

std::string EventTimingTableText(std::vector<TimedEvent> events)
{
    if (events.empty())
        return "000 000 000 ";
    std::vector<TimedEvent> gaps = EventTimeGaps(std::move(events), false);
    std::string text;
    size_t next = 0;
    if (gaps[0].time == 0) {
        text += EventTableToken(gaps[0].event & 0xF);
        next = 1;
    } else {
        text += "000 ";
    }
    uint32_t carry = 0;
    for (size_t i = next; i < gaps.size(); ++i) {
        uint32_t units = gaps[i].time + carry;
        uint32_t ticks = std::max<uint32_t>(units / 4, 1);
        carry = units % 4;
        // Each full 250 ticks become a wait of 6 (256 - 250) with event 0.
        for (; ticks > 250; ticks -= 250)
            text += "006 000 \n000 ";
        // 10 units make 2 ticks with 2 carried; the wait is 254 (0xFE), written low digit first as
        // E, then F.
        unsigned wait = 256 - ticks;
        text += EventTableToken(wait & 0xF) + EventTableToken(wait >> 4) + "\n";
        text += EventTableToken(gaps[i].event & 0xF);
    }
    return text + "000 000 ";
}

} // namespace vawen
