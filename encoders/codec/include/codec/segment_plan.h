// Which segments of a wave are coded how: the first full segments are
// ordinary (coded in DPCM pairs), PCM or marked; the tail follows them.
#pragma once

#include <cstddef>
#include <cstdint>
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

class SegmentPlan {
public:
    explicit SegmentPlan(int fullSegments);

    int FullSegments() const { return int(roles_.size()); }
    bool IsPcm(int segment) const { return roles_[size_t(segment)].kind == Kind::Pcm; }
    bool IsMarked(int segment) const { return roles_[size_t(segment)].kind == Kind::Marked; }
    bool IsOrdinary(int segment) const { return roles_[size_t(segment)].kind == Kind::Ordinary; }
    int EventCode(int segment) const { return roles_[size_t(segment)].code; }

    void MarkEvent(int segment, int code);
    // Segments first..last (clipped to the full segments) become PCM unless marked.
    void MarkPcm(int first, int last);

    // Between two neighbouring PCM-like segments (PCM, marked, and the tail)
    // an odd run of ordinary segments cannot be coded in pairs: the last
    // segment of every such run becomes PCM. Answers those segments.
    std::vector<int> MakeRunsEven();

private:
    enum class Kind : uint8_t { Ordinary, Pcm, Marked };
    struct Role {
        Kind kind = Kind::Ordinary;
        uint8_t code = 0;
    };
    std::vector<Role> roles_;
};

} // namespace codec
