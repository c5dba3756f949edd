/*
 * Splits a recording into full segments and a tail, and records which segments must be stored
 * PCM-like because of a range or an event mark. Marks and ranges are gathered first; MakeRunsEven
 * then adds single PCM segments, so that the stretches between PCM-like runs can be coded in
 * pairs.
 */
#include "codec/segment_plan.h"

#include "codec/word_forms.h"

#include <algorithm>
#include <iterator>

namespace codec {

SegmentLayout::SegmentLayout(int sampleCount)
    : fullSegments(sampleCount / kSegmentSize), tailSize(sampleCount % kSegmentSize)
{
    // The tail is never left empty: an exact multiple of kSegmentSize gives up its last full
    // segment. With segments of 16, 160 samples become 9 full ones and a tail of 16.
    if (tailSize == 0) {
        --fullSegments;
        tailSize = kSegmentSize;
    }
}

int SegmentLayout::FullSamples() const { return kSegmentSize * fullSegments; }

SegmentPlan::SegmentPlan(int fullSegments) : fullSegments_(std::max(fullSegments, 0)) {}

int SegmentPlan::EventCode(int segment) const
{
    const auto mark = marks_.find(segment);
    return mark == marks_.end() ? 0 : mark->second;
}

void SegmentPlan::MarkEvent(int segment, int code) { marks_[segment] = uint8_t(code); }

void SegmentPlan::MarkPcm(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, fullSegments_ - 1);
    if (first > last)
        return;
    // Swallow every range that overlaps or touches the new one.
    auto range = pcm_.upper_bound(first);
    // Only the range just before can reach back over `first`, since stored ranges neither overlap
    // nor touch.
    if (range != pcm_.begin() && std::prev(range)->second >= first - 1)
        --range;
    while (range != pcm_.end() && range->first <= last + 1) {
        first = std::min(first, range->first);
        last = std::max(last, range->second);
        range = pcm_.erase(range);
    }
    pcm_.emplace(first, last);
}

bool SegmentPlan::InPcmRange(int segment) const
{
    auto range = pcm_.upper_bound(segment);
    return range != pcm_.begin() && std::prev(range)->second >= segment;
}

std::vector<int> SegmentPlan::MakeRunsEven()
{
    // The PCM-like segments in runs, in order: PCM ranges, marks, and the tail.
    std::vector<SegmentRange> runs;
    for (const auto& [first, last] : pcm_)
        runs.push_back({first, last});
    for (const auto& mark : marks_)
        runs.push_back({mark.first, mark.first});
    runs.push_back({fullSegments_, fullSegments_});
    std::sort(runs.begin(), runs.end(), [](const SegmentRange& a, const SegmentRange& b) { return a.first < b.first; });

    std::vector<int> added;
    int previous = -1; // the last PCM-like segment so far
    for (const SegmentRange& run : runs) {
        // An even distance means an odd number of segments in between: runs ending at 1 and
        // starting at 5 enclose 2, 3 and 4, so 4 becomes PCM and 2 and 3 form a pair.
        if (run.first > previous && previous >= 0 && (run.first - previous) % 2 == 0)
            added.push_back(run.first - 1);
        previous = std::max(previous, run.last);
    }
    for (int k : added)
        MarkPcm(k, k);
    return added;
}

} // namespace codec
