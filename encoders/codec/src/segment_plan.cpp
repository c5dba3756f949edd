#include "codec/segment_plan.h"

#include "codec/word_forms.h"

#include <algorithm>

namespace codec {

SegmentLayout::SegmentLayout(int sampleCount)
    : fullSegments(sampleCount / kSegmentSize), tailSize(sampleCount % kSegmentSize)
{
    if (tailSize == 0) {
        --fullSegments;
        tailSize = kSegmentSize;
    }
}

int SegmentLayout::FullSamples() const { return kSegmentSize * fullSegments; }

SegmentPlan::SegmentPlan(int fullSegments) : roles_(size_t(std::max(fullSegments, 0))) {}

void SegmentPlan::MarkEvent(int segment, int code)
{
    roles_[size_t(segment)] = Role{Kind::Marked, uint8_t(code)};
}

void SegmentPlan::MarkPcm(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, FullSegments() - 1);
    for (int k = first; k <= last; ++k)
        if (roles_[size_t(k)].kind == Kind::Ordinary)
            roles_[size_t(k)].kind = Kind::Pcm;
}

std::vector<int> SegmentPlan::MakeRunsEven()
{
    std::vector<int> added;
    int previous = -1;
    for (int k = 0; k <= FullSegments(); ++k) {
        if (k < FullSegments() && IsOrdinary(k))
            continue;
        if (previous >= 0 && (k - previous) % 2 == 0)
            added.push_back(k - 1);
        previous = k;
    }
    for (int k : added)
        roles_[size_t(k)].kind = Kind::Pcm;
    return added;
}

} // namespace codec
