// The note lengths a melody score may use, in beats, and the 4-bit codes the
// chip's melody player reads for them. The MIDI converter splits other
// lengths into these.
#pragma once

#include <array>
#include <optional>

namespace vawen {

// Longest first: rest filling takes them greedily in this order.
constexpr std::array<double, 14> kBeatValues = {4, 3.5, 3, 2.75, 2.5, 2.25, 2, 1.75, 1.5, 1.25, 1, 0.75, 0.5, 0.25};

// The code of a length that is exactly one of the beat values (compared as a
// 32-bit float, as scores store them).
std::optional<int> BeatCode(float beats);

bool IsBeatValue(double beats);

} // namespace vawen
