/*
 * Writes the events as numbered lines, four values to a group: a leading 0 or 1, two wait digits
 * counted down from 15, and the event code.
 */
#include "qxpcm/key_value_tables.h"

#include "messages/format.h"

#include <initializer_list>

namespace vawen {
namespace {

constexpr uint32_t kLongWait = 1000;

void Add(std::vector<unsigned>& values, std::initializer_list<unsigned> more)
{
    values.insert(values.end(), more);
}

} // namespace

std::string KeyValueTableText(const std::string& tablePath, std::vector<TimedEvent> events)
{
    std::vector<unsigned> values;
    for (const TimedEvent& gap : EventTimeGaps(std::move(events), false)) {
        uint32_t wait = gap.time;
        if (wait != 0 || gap.event == 0) {
            // A wait of 2345 gives two groups for the thousands, each with event 15, then 0, 12, 9
            // for the remaining 345: three hundreds, and 45 rounded up to six eights. Exactly 1000
            // needs no extra group, since ten hundreds still fit as 5.
            if (wait > kLongWait) {
                for (uint32_t n = wait / kLongWait; n > 0; --n)
                    Add(values, {0, 5, 15, 15});
                wait %= kLongWait;
            }
            // Hundreds and eighths of the rest, each counted down from 15.
            Add(values, {0, 15 - wait / 100, 15 - (wait % 100 + 7) / 8});
        } else {
            Add(values, {1, 15, 15});
        }
        values.push_back(static_cast<unsigned>(gap.event));
    }
    Add(values, {0, 15, 15, 0});

    std::string text;
    for (size_t line = 0; line < values.size(); ++line)
        text += Format(" %s_%zu=%u\n", tablePath.c_str(), line + 1, values[line]);
    return text;
}

} // namespace vawen
