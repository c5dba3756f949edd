/*
 * Works out what a voice file holds and reads its samples as conditioned 16-bit values.
 * OpenVoiceInput decides between a wave and headerless samples, and passes waves on to
 * ReadWaveHeader, which checks the format and fills in the WaveInputInfo. Header reads go through
 * a cursor that tracks the bytes left, so a false size ends in an error code. On success the file
 * stands at the first sample, which is where ReadConditionedSamples expects it.
 */
#include "codec/wave_input.h"

#include "codec/mu_law.h"
#include "codec/word_forms.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace codec {

namespace {

// Little-endian reads that know how many bytes the file has left, so that no
// size taken from the file is used before it is checked.
class ChunkCursor {
public:
    // Measures from the current position to the end and then returns there, so a cursor may be
    // opened anywhere in the file. If the position or the size cannot be found, left_ stays 0 and
    // every read of at least one byte fails.
    explicit ChunkCursor(std::FILE* file) : file_(file)
    {
        const long start = std::ftell(file);
        if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
            const long end = std::ftell(file);
            if (end >= start)
                left_ = uint64_t(end - start);
            std::fseek(file, start, SEEK_SET);
        }
    }

    uint64_t Left() const { return left_; }

    bool Bytes(void* out, size_t count)
    {
        if (count > left_ || std::fread(out, 1, count, file_) != count)
            return false;
        left_ -= count;
        return true;
    }
    bool Tag(const char (&expected)[5], bool& matches)
    {
        char tag[4];
        if (!Bytes(tag, 4))
            return false;
        // The return value tells whether four bytes could be read, while `matches` tells whether
        // they were the expected ones; callers need both.
        matches = std::memcmp(tag, expected, 4) == 0;
        return true;
    }
    bool U16(uint32_t& value)
    {
        uint8_t b[2];
        if (!Bytes(b, 2))
            return false;
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8;
        return true;
    }
    bool U32(uint32_t& value)
    {
        uint8_t b[4];
        if (!Bytes(b, 4))
            return false;
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool Skip(uint64_t count)
    {
        if (count > left_ || std::fseek(file_, long(count), SEEK_CUR) != 0)
            return false;
        left_ -= count;
        return true;
    }
    // Walks chunks until one named `id`; false when the file ends first or a
    // chunk claims more bytes than are left.
    bool FindChunk(const char (&id)[5])
    {
        // On success the file stands just behind the id, so the caller still has to read the
        // chunk's size. The search only goes forward, which means that chunks must be looked for
        // in the order they have in the file.
        for (;;) {
            bool found = false;
            if (!Tag(id, found))
                return false;
            if (found)
                return true;
            uint32_t size = 0;
            // The size is widened before the pad byte is added, so 0xFFFFFFFF cannot wrap to 0 and
            // pass the check in Skip.
            if (!U32(size) || !Skip(uint64_t(size) + (size & 1))) // chunks are padded to even size
                return false;
        }
    }

private:
    std::FILE* file_;
    uint64_t left_ = 0;
};

// The name says a wave is meant: ".wav" in its first 80 characters.
bool NamedAsWave(std::string_view fileName)
{
    constexpr std::string_view kWave = ".wav";
    const std::string_view head = fileName.substr(0, 80);
    // Only the name's letter is lowered, since kWave is already in lower case; the cast keeps
    // negative char values out of tolower.
    const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::search(head.begin(), head.end(), kWave.begin(), kWave.end(), sameLetter) != head.end();
}

int Fail(int code, const char* text, const std::string& name = {})
{
    // The text itself is the printf format; one without %s simply leaves the name unused.
    std::printf(text, name.c_str());
    return code;
}

} // namespace

std::string_view FileNameOf(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int OpenVoiceInput(WaveInputInfo& info, std::FILE* file, std::string_view fileName)
{
    ChunkCursor in(file);
    const uint64_t length = in.Left();
    char head[12] = {};
    // A file shorter than 12 bytes fails the read and counts as no wave, unless its name says
    // otherwise.
    const bool isWave = in.Bytes(head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0 &&
                        std::memcmp(head + 8, "WAVE", 4) == 0;
    // The probe has moved the file position, and both the header reader and a reader of raw
    // samples need to begin at the first byte.
    std::rewind(file);
    if (isWave || NamedAsWave(fileName))
        return ReadWaveHeader(info, file);
    // Without a header the whole file is taken as 16-bit samples at 8000 Hz; an odd last byte is
    // dropped by the division.
    info.sampleCount = int32_t(std::min<uint64_t>(length / 2, INT32_MAX));
    info.bytesPerSample = 2;
    info.muLaw = false;
    info.sampleRate = 8000;
    info.hasHeader = false;
    return kWaveHeaderOk;
}

int ReadWaveHeader(WaveInputInfo& info, std::FILE* file)
{
    ChunkCursor in(file);
    bool matches = false;
    uint32_t riffSize = 0;
    if (!in.Tag("RIFF", matches) || !matches)
        return Fail(kWaveNotRiff, "%s is not in RIFF format\n", info.name);
    if (!in.U32(riffSize) || !in.Tag("WAVE", matches) || !matches)
        return Fail(kWaveNotWave, "%s is not in WAVE sound file\n", info.name);
    info.hasHeader = true;

    uint32_t fmtSize = 0;
    // At least 16 bytes are known to be present from here on. The fields below take 2 + 2 + 4 + 4
    // + 2 + 2 = 16, which is why their reads go unchecked.
    if (!in.FindChunk("fmt ") || !in.U32(fmtSize) || fmtSize < 16 || fmtSize > in.Left())
        return Fail(kWaveChunkNotFound, "Format chunk not found.\n");
    uint32_t formatTag = 0, channels = 0, sampleRate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    in.U16(formatTag);
    if (formatTag != 1 && formatTag != 7)
        return Fail(kWaveNotPcmOrMuLaw, "Only PCM and Mu-Law PCM data supported\n");
    info.muLaw = formatTag == 7;
    in.U16(channels);
    if (channels != 1)
        return Fail(kWaveNotMono, "Only Mono data supported\n");
    in.U32(sampleRate);
    in.U32(byteRate);
    in.U16(blockAlign);
    in.U16(bits);
    if (bits != 16 && bits != 8)
        return Fail(kWaveNot8Or16Bits, "Only 16-bit and 8-bit (mu-law) data supported\n");
    // The sample width follows the bit count: a block alignment that disagrees
    // (or is 0) must not decide how the data is cut.
    info.bytesPerSample = int16_t(bits / 8);
    info.sampleRate = float(sampleRate);
    // Steps over any extension of the format chunk and its pad byte, so the search for "data"
    // starts on a chunk boundary: a size of 18 skips 2 bytes, and 17 skips 1 + 1.
    if (!in.Skip(fmtSize - 16 + (fmtSize & 1)))
        return Fail(kWaveChunkNotFound, "Format chunk not found.\n");

    uint32_t dataSize = 0;
    if (!in.FindChunk("data") || !in.U32(dataSize))
        return Fail(kWaveChunkNotFound, "Format chunk not found.\n");
    // A data chunk cut short (a recording that was not finished) gives the samples it has.
    const uint64_t usable = dataSize < in.Left() ? dataSize : in.Left();
    info.sampleCount = int32_t(usable / uint64_t(info.bytesPerSample));
    return kWaveHeaderOk;
}

std::vector<int16_t> ReadConditionedSamples(const WaveInputInfo& info, std::FILE* file)
{
    std::vector<int16_t> samples;
    samples.reserve(size_t(info.sampleCount));
    uint8_t buffer[8192];
    int32_t left = info.sampleCount;
    while (left > 0) {
        const size_t want = std::min(sizeof buffer / size_t(info.bytesPerSample), size_t(left));
        const size_t got = std::fread(buffer, size_t(info.bytesPerSample), want, file);
        for (size_t i = 0; i < got; ++i) {
            // Both widths end up on the 16-bit scale. Linear 8-bit data is unsigned around 128, so
            // byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            int value;
            if (info.bytesPerSample == 2)
                value = int16_t(uint16_t(buffer[2 * i] | buffer[2 * i + 1] << 8));
            else if (info.muLaw)
                value = MuLawToLinear(buffer[i]);
            else
                value = (int(buffer[i]) - 128) * 256;
            samples.push_back(ConditionSample(value));
        }
        // A file that ends early gives the samples read so far, so the result can be shorter than
        // info.sampleCount.
        if (got < want)
            break;
        left -= int32_t(got);
    }
    return samples;
}

} // namespace codec
