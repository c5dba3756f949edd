// Cue points and their labels from a RIFF "WAVE" file.
#pragma once

#include "wave/riff_chunks.h"
#include "wave/wave_cue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vawen {

// The "cue " chunk and the "adtl" list may stand anywhere in the body (also
// before the data). Each cue point takes the "labl" label of its own
// identifier; when no label's identifier matches any cue point, labels are
// paired with cue points in the order they stand. A cue point without a
// label gets an empty one. No cue chunk, or no "adtl" list, gives no cues.
CWaveCueList ReadWaveCues(std::string_view file, const RiffForm& form);

// The index of the first cue that lies past the last of `sampleCount`
// samples, or none; a cue at the very end is inside.
std::optional<size_t> FindCuePastData(const CWaveCueList& cues, uint32_t sampleCount);

// The message of a wave whose cue lies past its samples, as the front ends
// print it.
std::string CuePastDataMessage(const std::string& wavePath, const CWaveCueList& cues, size_t cue,
                               uint32_t sampleCount);

} // namespace vawen
