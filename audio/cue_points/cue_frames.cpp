/*
 * Turns a wave's cue points into records with a position, a frame and an event code.
 * PlaceCuesOnFrames classifies each label through EventCueCode, sorts the records and then
 * separates neighbours that share a frame. The sort must come first, because that last pass
 * compares each cue with the one before it.
 */
#include "cue_points/cue_frames.h"

#include "event_tables/event_table.h"

#include <algorithm>

namespace vawen {

std::optional<int> EventCueCode(const std::string& label)
{
    std::optional<int> code = ParseEventLabel(label);
    if (label.size() < 2 || !code || *code > 15)
        return std::nullopt;
    return code;
}

std::vector<CueRecord> PlaceCuesOnFrames(const IWaveFile& wave)
{
    std::vector<CueRecord> cues;
    for (size_t i = 0; i < wave.GetCueCount(); ++i) {
        CueRecord cue;
        // Stored unsigned: a position never reads as negative.
        cue.position = static_cast<uint32_t>(wave.GetCuePosition(i));
        cue.label = wave.GetCueLabel(i);
        std::optional<int> code = EventCueCode(cue.label);
        cue.event = code.has_value();
        cue.code = code.value_or(0);
        // Positions 0 to 31 are on frame 1, and 32 begins frame 2.
        cue.frame = static_cast<int>(cue.position / kEventFrameSize + 1);
        cues.push_back(std::move(cue));
    }
    std::stable_sort(cues.begin(), cues.end(),
                     [](const CueRecord& a, const CueRecord& b) { return a.position < b.position; });

    int64_t sampleCount = wave.GetBitsPerSample() == 16 ? wave.GetDataSize() / 2 : wave.GetDataSize();
    for (size_t i = 1; i < cues.size(); ++i) {
        CueRecord& cue = cues[i];
        // The earlier cue may itself have been moved. Given enough samples, cues at 0, 5 and 40
        // start on frames 1, 1 and 2 and end on 1, 2 and 3.
        if (cue.frame != cues[i - 1].frame)
            continue;
        if (cue.position + kEventFrameSize < sampleCount) {
            cue.frame += 1;
            // The position moves along with the frame, so that the two still agree: 5 becomes 37,
            // which is on frame 2.
            cue.position += kEventFrameSize;
        }
    }
    return cues;
}

} // namespace vawen
