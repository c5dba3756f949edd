// Event marks for the DPCM encoders, taken from a wave's cue labels.
#pragma once

#include "hostif/encoder_library_exports.h"
#include "wave/wave_file.h"

#include <vector>

namespace vawen {

// One mark per cue whose label is "E" or "e" followed by a number (read as
// the C library reads integers: optional blanks and sign, then digits; none
// reads as 0) of at most 15, at the cue's position, in cue order. Other
// labels are skipped. Nothing for a null or unloaded wave.
std::vector<EventMark> CollectEventMarks(const IWaveFile* wave);

} // namespace vawen
