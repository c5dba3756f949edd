#include "lu_project/wave_timing.h"

#include "paths/app_message.h"

#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace shell {
namespace {

uint32_t Word32(const char* bytes)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

struct Chunk {
    uint64_t bodyOffset;
    uint32_t size;
};

// The first chunk `id` from `offset` on, within the form's `end`.
std::optional<Chunk> FindChunk(std::ifstream& file, uint64_t offset, uint64_t end, std::string_view id)
{
    std::array<char, 8> header{};
    while (offset + 8 <= end) {
        file.seekg(static_cast<std::streamoff>(offset));
        if (!file.read(header.data(), 8))
            return std::nullopt;
        const uint32_t size = Word32(header.data() + 4);
        if (std::string_view(header.data(), 4) == id)
            return Chunk{offset + 8, size};
        offset += 8 + uint64_t{size} + (size & 1); // bodies are padded to even sizes
    }
    return std::nullopt;
}

} // namespace

WaveTiming ReadWaveTiming(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<char, 12> riff{};
    if (path.empty() || !file || !file.read(riff.data(), 12) || std::string_view(riff.data(), 4) != "RIFF" ||
        std::string_view(riff.data() + 8, 4) != "WAVE")
        return {};
    const uint64_t end = 8 + uint64_t{Word32(riff.data() + 4)};
    const std::optional<Chunk> format = FindChunk(file, 12, end, "fmt ");
    if (!format) {
        AppMessageBox("No fmt chunk in file");
        return {};
    }
    // Standard PCM waves carry 16 bytes of format, others 18 or more.
    std::array<char, 16> wave{};
    file.seekg(static_cast<std::streamoff>(format->bodyOffset));
    if (format->size < wave.size() || !file.read(wave.data(), wave.size()))
        return {};
    const std::optional<Chunk> data = FindChunk(file, format->bodyOffset + format->size + (format->size & 1), end, "data");
    if (!data) {
        AppMessageBox("No data chunk in file");
        return {};
    }
    const uint32_t sampleRate = Word32(wave.data() + 4);
    const uint32_t bytesPerSecond = Word32(wave.data() + 8);
    return {sampleRate, bytesPerSecond == 0 ? 0.0 : static_cast<double>(data->size) / bytesPerSecond};
}

} // namespace shell
