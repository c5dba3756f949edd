/*
 * Picks the cues labelled as events and turns them into marks for the encoder.
 */
#include "dpcm_host/event_marks.h"

#include <cctype>
#include <climits>

namespace vawen {
namespace {

// The C library's integer reading, saturating instead of overflowing.
long ReadLeadingInteger(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long value = 0;
    // Past (LONG_MAX - 9) / 10 another digit could overflow, so the value sticks at LONG_MAX and
    // the caller's limits drop the cue.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (*text - '0');
    return negative ? -value : value;
}

} // namespace

std::vector<EventMark> CollectEventMarks(const IWaveFile* wave)
{
    std::vector<EventMark> marks;
    if (!wave || !wave->IsLoaded())
        return marks;
    for (size_t i = 0; i < wave->GetCueCount(); ++i) {
        const char* label = wave->GetCueLabel(i);
        if (label[0] != 'E' && label[0] != 'e')
            continue;
        long number = ReadLeadingInteger(label + 1);
        // "E12" gives 12 and "E" gives 0, while "E16" is skipped; the lower bound keeps the cast
        // to int16_t exact.
        if (number > 15 || number < SHRT_MIN)
            continue;
        marks.push_back({wave->GetCuePosition(i), static_cast<int16_t>(number), 0});
    }
    return marks;
}

} // namespace vawen
