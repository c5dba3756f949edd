/*
 * Puts events in time order and turns their times into gaps, and formats the tokens that event
 * tables are written in.
 */
#include "event_tables/timed_events.h"

#include "messages/format.h"

#include <algorithm>

namespace vawen {

std::vector<TimedEvent> EventTimeGaps(std::vector<TimedEvent> events, bool dropRepeatedTimes)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    if (dropRepeatedTimes)
        events.erase(std::unique(events.begin(), events.end(),
                                 [](const TimedEvent& a, const TimedEvent& b) { return a.time == b.time; }),
                     events.end());
    uint32_t previous = 0;
    for (TimedEvent& event : events) {
        uint32_t time = event.time;
        // Sorting came first, so the unsigned difference can't wrap. Times 10, 4, 10 become 4, 6,
        // 0, or 4, 6 with repeats dropped.
        event.time -= previous;
        previous = time;
    }
    return events;
}

std::string EventTableToken(unsigned value)
{
    return Format("%03x ", value);
}

} // namespace vawen
