// A wave's cue points placed on the frames of 32 samples that the cue-point
// coder works in. Cues labelled "e" or "E" and a number from 0 to 15 are
// event cues; at most one cue stands on a frame where the samples allow.
#pragma once

#include "wave/wave_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vawen {

constexpr int kEventFrameSize = 32;

struct CueRecord {
    int64_t position = 0; // sample index
    std::string label;
    int code = 0;
    int frame = 0; // from 1
    bool event = false;
};

// The code of an event cue's label, else nothing.
std::optional<int> EventCueCode(const std::string& label);

// All cues of a loaded wave by position (equal positions keep their order),
// each on frame position / 32 + 1. A cue on the frame of the one before
// moves one frame on, unless that puts it past the last sample.
std::vector<CueRecord> PlaceCuesOnFrames(const IWaveFile& wave);

} // namespace vawen
