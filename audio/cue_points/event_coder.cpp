/*
 * Turns samples and event marks into QXPCM words by walking frames numbered from 1 and choosing
 * raw words or a block for each. A map from frame number to code drives the choice, while `at`
 * tracks the samples consumed, which an event word does not advance. Samples left after the last
 * frame follow as raw words.
 */
#include "cue_points/event_coder.h"

#include "qxpcm/qxpcm_encoding.h"

#include <algorithm>
#include <map>

namespace vawen {

std::vector<uint16_t> EncodeQxpcmWithEvents(const std::vector<uint8_t>& samples, const std::vector<EventFrame>& events,
                                            const std::function<void(size_t)>& progress)
{
    // `progress` is handed on only here; the event coding below does not report any.
    if (events.empty() || IsShortQxpcmInput(samples))
        return EncodeQxpcm(samples, progress);

    std::map<int64_t, uint16_t> codeOfFrame; // the first event of a frame counts
    for (const EventFrame& event : events)
        codeOfFrame.emplace(event.frame, static_cast<uint16_t>(event.code));
    // Each event word takes a sample's place in its frame.
    const int64_t frames = static_cast<int64_t>((samples.size() + events.size()) / kEventFrameSize);

    std::vector<uint16_t> words;
    words.reserve(samples.size() + events.size() + 64);
    size_t at = 0;
    // Frames that stand on misplaced events never read past the samples.
    auto takeRaw = [&](size_t count) {
        count = std::min(count, samples.size() - at);
        AppendQxpcmRaw(words, samples.data() + at, count);
        at += count;
    };
    // A block takes frames n and n + 1 together, so the next frame is looked up first: with an
    // event at frame 4, frames 1 and 2 form a block, 3 stays raw and 4 carries the event.
    for (int64_t n = 1; n <= frames; ++n) {
        auto event = codeOfFrame.find(n);
        if (event != codeOfFrame.end()) {
            words.push_back(kQxpcmEventWord | event->second);
            takeRaw(kEventFrameSize - 1);
        } else if (n == frames || codeOfFrame.count(n + 1)) {
            takeRaw(kEventFrameSize);
        } else if (samples.size() - at >= kQxpcmBlockSize) {
            AppendQxpcmBlock(words, samples.data() + at);
            at += kQxpcmBlockSize;
            ++n;
        } else {
            takeRaw(kQxpcmBlockSize);
            ++n;
        }
    }
    // With distinct events inside the frame range, 0 to 31 samples are left here.
    takeRaw(samples.size() - at);
    AppendQxpcmEnd(words);
    return words;
}

} // namespace vawen
