#include "lu_project/wave_timing.h"

#include "paths/app_message.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <array>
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

// Reads at offsets of a regular file; the bar opens it on the GUI thread,
// so nothing that could block (a FIFO, a device) is ever opened.
class WaveReader {
public:
    explicit WaveReader(const std::filesystem::path& path) : file_(platform::OpenRegularFile(path))
    {
        if (file_ && ::fseeko(file_.get(), 0, SEEK_END) == 0)
            size_ = static_cast<uint64_t>(std::max<off_t>(::ftello(file_.get()), 0));
    }

    bool IsOpen() const { return file_ != nullptr; }
    uint64_t Size() const { return size_; }

    bool Read(uint64_t offset, char* into, size_t count)
    {
        return ::fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) == 0 &&
               std::fread(into, 1, count, file_.get()) == count;
    }

private:
    platform::FilePtr file_;
    uint64_t size_ = 0;
};

struct Chunk {
    uint64_t bodyOffset;
    uint32_t size;
};

// Real waves hold a handful of chunks; the walk on the GUI thread stops
// after this many.
constexpr int kMaxChunksWalked = 1024;

// The first chunk `id` from `offset` on, within the form's `end`.
std::optional<Chunk> FindChunk(WaveReader& file, uint64_t offset, uint64_t end, std::string_view id)
{
    std::array<char, 8> header{};
    for (int walked = 0; offset + 8 <= end && walked < kMaxChunksWalked; ++walked) {
        if (!file.Read(offset, header.data(), 8))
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
    if (path.empty())
        return {};
    WaveReader file(path);
    std::array<char, 12> riff{};
    if (!file.IsOpen() || !file.Read(0, riff.data(), 12) || std::string_view(riff.data(), 4) != "RIFF" ||
        std::string_view(riff.data() + 8, 4) != "WAVE")
        return {};
    const uint64_t end = std::min(8 + uint64_t{Word32(riff.data() + 4)}, file.Size());
    const std::optional<Chunk> format = FindChunk(file, 12, end, "fmt ");
    if (!format) {
        AppMessageBox("No fmt chunk in file");
        return {};
    }
    // Standard PCM waves carry 16 bytes of format, others 18 or more.
    std::array<char, 16> wave{};
    if (format->size < wave.size() || !file.Read(format->bodyOffset, wave.data(), wave.size()))
        return {};
    const std::optional<Chunk> data = FindChunk(file, format->bodyOffset + format->size + (format->size & 1), end, "data");
    if (!data) {
        AppMessageBox("No data chunk in file");
        return {};
    }
    const uint32_t sampleRate = Word32(wave.data() + 4);
    const uint32_t bytesPerSecond = Word32(wave.data() + 8);
    // A data chunk that claims more than the file holds counts what it holds.
    const uint64_t dataBytes = std::min<uint64_t>(data->size, file.Size() - std::min(file.Size(), data->bodyOffset));
    return {sampleRate, bytesPerSecond == 0 ? 0.0 : static_cast<double>(dataBytes) / bytesPerSecond};
}

} // namespace shell
