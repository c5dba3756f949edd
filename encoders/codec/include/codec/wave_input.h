// The encoder libraries' own WAV reader: walks the RIFF header to the data
// chunk and reads mono 8-bit, mu-law or 16-bit samples. A file without a
// RIFF wave header that is not named as a wave is taken as headerless
// 16-bit samples.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

// Answers of ReadWaveHeader; the DPCM encoders pass them on as their error codes.
enum WaveHeaderResult : int {
    kWaveHeaderOk = 1,
    kWaveNotRiff = 12,
    kWaveNotWave = 13,
    kWaveChunkNotFound = 14,
    kWaveNotPcmOrMuLaw = 15,
    kWaveNotMono = 16,
    kWaveNot8Or16Bits = 17,
};

struct WaveInputInfo {
    std::string name;          // the wave's file name, used in the printed texts
    int32_t sampleCount = 0;
    int16_t bytesPerSample = 0;
    bool muLaw = false;
    float sampleRate = 0;
    bool hasHeader = false; // false for headerless samples
};

// The name of the file a path names: the text after its last '\\' or '/'.
std::string_view FileNameOf(std::string_view path);

// Opens the input the encoders read: a file that starts "RIFF....WAVE",
// whatever its name, or one whose name holds ".wav" (in any case, within
// its first 80 characters) through its header (ReadWaveHeader's answers, so
// a damaged wave is refused), any other as headerless 16-bit little-endian
// samples at 8 kHz. `fileName` is the file's own name, without its folder.
int OpenVoiceInput(WaveInputInfo& info, std::FILE* file, std::string_view fileName);

// Reads the header from the start of `file` and leaves it at the first sample.
// Prints the reason of a failure to standard output.
int ReadWaveHeader(WaveInputInfo& info, std::FILE* file);

// Reads the samples that the header announced, each conditioned as the encoder
// keeps it (ConditionSample); mu-law is expanded to 16 bits first.
std::vector<int16_t> ReadConditionedSamples(const WaveInputInfo& info, std::FILE* file);

} // namespace codec
