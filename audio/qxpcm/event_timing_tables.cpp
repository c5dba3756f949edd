#include "qxpcm/event_timing_tables.h"

#include "messages/format.h"

#include <algorithm>

namespace vawen {
namespace {

struct TableRate {
    const char* suffix;
    double divisor; // samples per time unit; 0 for the wave's own rate
};

constexpr TableRate kTables[kEventTimingTableCount] = {
    {"", 0.0},         {"_6k", 5.95238}, {"_8k", 7.8125}, {"_12k", 12.5},
    {"_16k", 15.63},   {"_22k", 20.83},  {"_10k", 9.62},
};

std::string EventToken(int event)
{
    return Format("00%x ", static_cast<unsigned>(event) & 0xF);
}

} // namespace

const char* EventTimingTableSuffix(int table)
{
    return kTables[table].suffix;
}

uint32_t EventTimingTableTime(int table, uint32_t position, uint32_t sampleRate)
{
    if (table == 0)
        return position / (sampleRate / 1000);
    double quotient = position / kTables[table].divisor;
    if (quotient == 0.0)
        return 0;
    return quotient < 1.0 ? 1 : static_cast<uint32_t>(quotient);
}

std::string EventTimingTableText(std::vector<TimedEvent> events)
{
    if (events.empty())
        return "000 000 000 ";
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    std::string text;
    size_t next = 0;
    if (events[0].time == 0) {
        text += EventToken(events[0].event);
        next = 1;
    } else {
        text += "000 ";
    }
    uint32_t carry = 0;
    for (size_t i = next; i < events.size(); ++i) {
        uint32_t units = events[i].time - (i == 0 ? 0 : events[i - 1].time) + carry;
        uint32_t ticks = std::max<uint32_t>(units / 4, 1);
        carry = units % 4;
        for (; ticks > 250; ticks -= 250)
            text += "006 000 \n000 ";
        unsigned wait = 256 - ticks;
        text += Format("00%x 00%x \n", wait & 0xF, wait >> 4);
        text += EventToken(events[i].event);
    }
    return text + "000 000 ";
}

} // namespace vawen
