// WAV files built byte by byte, and the measures the tests take of decoded sound.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace encoders_test {

inline std::string Le16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A chunk with its size and, for an odd size, its pad byte.
inline std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Le32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

inline std::string FmtChunk(uint16_t tag, uint16_t channels, uint16_t bits, std::string extra = {})
{
    const uint16_t align = uint16_t(channels * bits / 8);
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(8000) + Le32(8000u * align) + Le16(align) +
                             Le16(bits) + extra);
}

inline std::string Riff(const std::string& chunks) { return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

inline std::string SampleBytes(const std::vector<int16_t>& samples)
{
    std::string bytes;
    for (int16_t s : samples)
        bytes += Le16(uint16_t(s));
    return bytes;
}

// A mono 16-bit PCM wave at 8 kHz.
inline std::string Wave16(const std::vector<int16_t>& samples)
{
    return Riff(FmtChunk(1, 1, 16) + Chunk("data", SampleBytes(samples)));
}

inline std::vector<int16_t> Silence(size_t count) { return std::vector<int16_t>(count, 0); }

// A 440 Hz tone at 8 kHz that fades out to silence.
inline std::vector<int16_t> FadingTone(size_t count)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(12000.0 * double(count - 1 - i) / double(count) * std::sin(2 * M_PI * 440.0 * double(i) / 8000.0));
    return samples;
}

// A relative path of folders with dots in their names, `length` characters
// long up to and including the file name.
inline std::string DottedPath(size_t length, const std::string& fileName)
{
    std::string path;
    for (int folder = 1; path.size() + fileName.size() < length; ++folder)
        path += "take." + std::to_string(folder) + ".v2/";
    path.resize(length - fileName.size() - 1);
    if (path.back() == '/' || path.back() == '.')
        path.back() = 'x';
    return path + "/" + fileName;
}

// Signal-to-noise ratio in dB of `decoded` against `original`.
inline double SignalToNoise(const std::vector<int16_t>& original, const int16_t* decoded, size_t count)
{
    double signal = 0, noise = 0;
    for (size_t i = 0; i < count; ++i) {
        signal += double(original[i]) * original[i];
        noise += (double(original[i]) - decoded[i]) * (double(original[i]) - decoded[i]);
    }
    return 10 * std::log10(signal / noise);
}

} // namespace encoders_test
