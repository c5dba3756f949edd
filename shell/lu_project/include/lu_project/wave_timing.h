// The timing of a wave file, read from its RIFF chunks: the sample rate and
// the length in seconds, for the ROM usage estimate.
#pragma once

#include <cstdint>
#include <filesystem>

namespace shell {

struct WaveTiming {
    uint32_t sampleRate = 0; // 0: no usable wave
    double seconds = 0;      // data size / average bytes per second
};

// A missing file, no RIFF "WAVE" form or a format chunk shorter than the
// 16 bytes of PCM gives a rate of 0; a missing "fmt " or "data" chunk
// also shows "No fmt chunk in file" or "No data chunk in file".
WaveTiming ReadWaveTiming(const std::filesystem::path& file);

} // namespace shell
