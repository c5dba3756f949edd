// Which segments of a wave are coded how: the first full segments are
// ordinary (coded in DPCM pairs), PCM or marked; the tail follows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace codec {

// Full segments and tail of a wave of `sampleCount` samples: the last,
// incomplete segment is the tail; when there is none, the last full one is.
struct SegmentLayout {
    explicit SegmentLayout(int sampleCount);
    int fullSegments;
    int tailSize;
    int FullSamples() const;
};

// A range of segments, both ends inside.
struct SegmentRange {
    int first;
    int last;
};

// Holds only the segments that are not ordinary (event marks, and PCM
// ranges merged as they come), so that its size follows the lists, not the wave.
class SegmentPlan {
public:
    explicit SegmentPlan(int fullSegments);

    int FullSegments() const { return fullSegments_; }
    bool IsMarked(int segment) const { return marks_.count(segment) != 0; }
    bool IsPcm(int segment) const { return !IsMarked(segment) && InPcmRange(segment); }
    bool IsOrdinary(int segment) const { return !IsMarked(segment) && !InPcmRange(segment); }
    int EventCode(int segment) const;

    void MarkEvent(int segment, int code);
    // Segments first..last (clipped to the full segments) become PCM unless marked.
    void MarkPcm(int first, int last);

    // Between two neighbouring PCM-like segments (PCM, marked, and the tail)
    // an odd run of ordinary segments cannot be coded in pairs: the last
    // segment of every such run becomes PCM. Answers those segments.
    std::vector<int> MakeRunsEven();

private:
    bool InPcmRange(int segment) const;

    int fullSegments_;
    std::map<int, uint8_t> marks_; // segment -> event code
    std::map<int, int> pcm_;       // first -> last segment of disjoint, non-touching ranges
};

} // namespace codec
