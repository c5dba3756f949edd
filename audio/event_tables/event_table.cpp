/*
 * Turns the labelled cue points of a wave into the chip's event time table. WriteEventTimeTable
 * scales each cue position to ticks at the rate ChipSampleRate gives and appends those with an
 * event label to a CEventTable. OrderWithDelays must run before Text, which reads the record times
 * as waits and writes one token to a line.
 */
#include "event_tables/event_table.h"

#include "files/file_bytes.h"
#include "platform/atomic_file.h"
#include "qxpcm/voice_file_paths.h"
#include "wave/wave_file.h"

#include <algorithm>
#include <cmath>

namespace vawen {
namespace {

constexpr uint32_t kLongWait = 250;

std::string Line(unsigned value, const char* indent = "")
{
    return indent + EventTableToken(value) + "\n";
}

// The event number's low byte with its two hexadecimal digits swapped.
unsigned SwappedLowByte(int event)
{
    // Event 300 is 0x12C: its low byte 0x2C becomes 0xC2, and Text writes the 1 above it as a
    // token of its own.
    unsigned low = static_cast<unsigned>(event) & 0xFF;
    return (low & 0x0F) << 4 | low >> 4;
}

} // namespace

void CEventTable::OrderWithDelays()
{
    records_ = EventTimeGaps(std::move(records_), true);
}

std::string CEventTable::Text() const
{
    std::string text;
    bool waited = false;
    unsigned lastWait = 0;
    for (const TimedEvent& record : records_) {
        uint32_t delay = record.time;
        int event = record.event;
        if (delay != 0 && !waited) {
            text += Line(0, "  ") + Line(0, "  ");
            waited = true;
        }
        bool wide = event > 255;
        // A wait of n ticks is written as 256 - n, so a longer one is first cut into steps of 250,
        // each written as 6 and two zeros. A delay of 600 takes two steps and leaves 100, written
        // as 156 ("09c").
        if (delay > 255) {
            for (; delay > kLongWait; delay -= kLongWait)
                text += Line(6) + Line(0, "  ") + Line(0, "  ");
            lastWait = 256 - delay;
            text += Line(lastWait) + Line(SwappedLowByte(event), "  ");
            text += Line(wide ? (event >> 8) & 0xF : 0, "  ");
            continue;
        }
        if (delay != 0) {
            lastWait = 256 - delay;
            text += Line(lastWait);
        }
        if (wide)
            text += Line(SwappedLowByte(event), "  ") + Line((event >> 8) & 0xF, "  ");
        else
            text += Line(SwappedLowByte(event)) + Line(0, "  ");
    }
    // The last wait is repeated at the end; it is 0 for an empty table or one without waits.
    return text + Line(lastWait);
}

int ChipSampleRate(uint32_t rate)
{
    // Dividers beyond the range are clamped, a rate of 0 to the slowest.
    double divider = rate == 0 ? 1e9 : std::floor(1000000.0 / (8.0 * rate) + 0.5);
    // The divider is 56 - b, so these bounds hold it to 50 down to 2. At 11025 Hz it is 11, b is
    // 45 and the result 11636.
    double b = std::clamp(56.0 - divider, 6.0, 54.0);
    return static_cast<int>(128000 / static_cast<int>(56 - b));
}

std::optional<int> ParseEventLabel(const std::string& label)
{
    if (label.empty() || (label[0] != 'E' && label[0] != 'e'))
        return std::nullopt;
    int number = 0;
    for (size_t i = 1; i < label.size(); ++i) {
        if (label[i] < '0' || label[i] > '9')
            return std::nullopt;
        number = number * 10 + (label[i] - '0');
        // Tested after each digit, so a long label is refused before the number can overflow.
        if (number > 4096)
            return std::nullopt;
    }
    return number;
}

bool WriteEventTimeTable(const std::string& wavePath)
{
    std::string tablePath = ReplaceFileExtension(wavePath, ".dat");
    CWaveFile wave;
    if (!wave.Open(wavePath.c_str()))
        return false;
    if (wave.GetCueCount() == 0) {
        platform::WriteFileAtomically(tablePath, ToCrLf("000 \n  000 \n  000 \n"));
        return false;
    }
    double playRate = ChipSampleRate(wave.GetSampleRate());
    CEventTable table;
    for (size_t i = 0; i < wave.GetCueCount(); ++i) {
        auto event = ParseEventLabel(wave.GetCueLabel(i));
        // Sample 8000 at a playback rate of 8000 Hz is one second, or 250 ticks.
        uint32_t ticks = static_cast<uint32_t>(std::max(0, wave.GetCuePosition(i)) / playRate * 1000 / 4);
        if (event)
            table.Append({ticks, *event});
    }
    table.OrderWithDelays();
    return platform::WriteFileAtomically(tablePath, ToCrLf(table.Text()));
}

} // namespace vawen
