// The fixed-bit-rate build's choice of PCM: a share of the 32-sample windows,
// those that DPCM codes worst, is stored as PCM instead.
#pragma once

#include "codec/segment_plan.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codec {

// The starts (ascending) of the trunc(windows x fraction) windows with the
// largest best-level error, windows = count / 32 + 1; only windows that start
// below count - 64 are ranked. Equal errors favour the earlier window.
std::vector<int> RankWorstWindows(const std::vector<int16_t>& samples, float fraction);

// Codes the wave: marked and PCM segments as the plan says, every segment that
// starts within the last 32 samples as PCM, the chosen windows as PCM, the
// rest in DPCM pairs at their best level; then the tail.
std::vector<uint16_t> CodeAtFixedBitRate(const std::vector<int16_t>& samples, const SegmentPlan& plan,
                                         std::vector<int> chosenWindows);

} // namespace codec
