// The fixed-bit-rate build's choice of PCM: a share of the 32-sample windows,
// those that DPCM codes worst, is stored as PCM instead.
#pragma once

#include "codec/block_writer.h"
#include "codec/sample_stream.h"
#include "codec/segment_plan.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codec {

// The starts (ascending) of the trunc(windows x fraction) windows with the
// largest best-level error among the `count` samples of `samples`, windows =
// count / 32 + 1; only windows that start below count - 64 are ranked. Equal
// errors favour the earlier window.
std::vector<int> RankWorstWindows(SampleSource& samples, int count, float fraction);

// Codes the wave: marked and PCM segments as the plan says, every segment that
// starts within the last 32 samples as PCM, the chosen windows as PCM, the
// rest in DPCM pairs at their best level; then the tail.
void CodeAtFixedBitRate(SampleWindow& samples, int count, const SegmentPlan& plan, std::vector<int> chosenWindows,
                        WordSink& sink);

} // namespace codec
