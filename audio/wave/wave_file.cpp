/*
 * Loads a PCM wave into memory and writes samples back out, either bare or as a new RIFF file.
 * Open reads the whole file, then ReadRiff takes format, samples and cues in that order and stops
 * at the first part that fails. Only after a failure is the file examined again to tell a
 * truncated one from one of the wrong kind.
 */
#include "wave/wave_file.h"

#include "files/file_bytes.h"
#include "files/little_endian.h"
#include "wave/wave_cues.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <utility>

namespace vawen {

WaveFormat ParseWaveFormat(std::string_view body)
{
    WaveFormat format;
    format.formatTag = ReadLe16(body, 0);
    format.channels = ReadLe16(body, 2);
    format.sampleRate = ReadLe32(body, 4);
    format.byteRate = ReadLe32(body, 8);
    format.blockAlign = ReadLe16(body, 12);
    format.bitsPerSample = ReadLe16(body, 14);
    format.extraSize = body.size() >= 18 ? ReadLe16(body, 16) : 0;
    return format;
}

namespace {

// A RIFF file whose bytes end before its header or its last chunk says.
bool IsCutShort(std::string_view file)
{
    // Too short for a RIFF header, so what there is must be a prefix of "RIFF": "RI" counts as cut
    // short, "RX" does not, and an empty file does.
    if (file.size() < 12)
        return std::string_view("RIFF").substr(0, file.size()) == file.substr(0, 4);
    auto form = ReadRiffForm(file);
    if (!form)
        return false;
    // The stored size leaves out the first 8 bytes: 36 calls for a 44-byte file. The sum is made
    // in 64 bits so that a size near the 32-bit limit can't wrap.
    if (uint64_t(form->riffSize) + 8 > file.size())
        return true;
    return !form->chunks.empty() && form->chunks.back().available < form->chunks.back().size;
}

} // namespace

int CWaveFile::Open(const char* path)
{
    // The path is stored before reading, so GetPath names the file even when Open fails.
    SetPath(path);
    auto file = ReadFileBytes(path_);
    if (!file) {
        openFailure_ = WaveOpenFailure::Unreadable;
        return 0;
    }
    if (ReadRiff(*file)) {
        openFailure_ = WaveOpenFailure::None;
        return 1;
    }
    openFailure_ = IsCutShort(*file) ? WaveOpenFailure::Truncated : WaveOpenFailure::NotPcmWave;
    return 0;
}

void CWaveFile::FreeData()
{
    // Only the samples go; format, cues and path stay readable. GetData then returns null and
    // GetDataSize 0.
    if (loaded_) {
        data_.clear();
        data_.shrink_to_fit();
        loaded_ = 0;
    }
}

int CWaveFile::SaveData(const char* path) const
{
    if (!path)
        return 0;
    return platform::WriteFileAtomically(platform::ResolveUserPath(path),
                                         std::string_view(reinterpret_cast<const char*>(data_.data()), data_.size()))
               ? 1
               : 0;
}

int CWaveFile::Write(const char* path, const WaveFormat& format, const uint8_t* data, uint32_t size) const
{
    // Null data is accepted only with size 0, which writes an empty data chunk.
    if (!path || (!data && size != 0))
        return 0;
    std::string fmt;
    AppendLe16(fmt, format.formatTag);
    AppendLe16(fmt, format.channels);
    AppendLe32(fmt, format.sampleRate);
    AppendLe32(fmt, format.byteRate);
    AppendLe16(fmt, format.blockAlign);
    AppendLe16(fmt, format.bitsPerSample);
    AppendLe16(fmt, format.extraSize);
    fmt.append(format.extraSize, '\0');
    const std::string_view samples(reinterpret_cast<const char*>(data), size);
    // "WAVE" is put in first because the RIFF size counts it. An 18-byte format and 3 sample bytes
    // give 4 + (8 + 18) + (8 + 3 + 1) = 42, in a file of 50 bytes.
    std::string chunks = "WAVE";
    for (const auto& [id, body] : {std::pair<std::string_view, std::string_view>{"fmt ", fmt}, {"data", samples}}) {
        chunks.append(id);
        // The chunk's own size leaves out the pad byte added below, while the RIFF size includes
        // it.
        AppendLe32(chunks, static_cast<uint32_t>(body.size()));
        chunks.append(body);
        if (body.size() % 2 != 0)
            chunks += '\0'; // chunks start on even offsets
    }
    // The total must fit the 32-bit RIFF size field, or the cast below would drop its high bits.
    if (chunks.size() > UINT32_MAX)
        return 0;
    std::string file = "RIFF";
    AppendLe32(file, static_cast<uint32_t>(chunks.size()));
    return platform::WriteFileAtomically(platform::ResolveUserPath(path), file + chunks) ? 1 : 0;
}

void CWaveFile::Reset()
{
    riffSize_ = 0;
    // clear() keeps the capacity for the next load, unlike FreeData, which asks for the memory
    // back.
    data_.clear();
    format_ = WaveFormat{};
    loaded_ = 0;
}

int CWaveFile::ReadRiff(std::string_view file)
{
    auto form = ReadRiffForm(file);
    if (!form || form->formType != "WAVE")
        return 0;
    // Each stage stores its result at once. If the data chunk fails, size and format are already
    // the new file's, while samples, cues and loaded_ keep their earlier values.
    riffSize_ = form->riffSize;
    if (!ReadFormat(file, *form) || !ReadData(file, *form))
        return 0;
    cues_ = ReadWaveCues(file, *form);
    return 1;
}

int CWaveFile::ReadFormat(std::string_view file, const RiffForm& form)
{
    const RiffChunk* fmt = form.Find("fmt ");
    if (!fmt || fmt->available < 16)
        return 0;
    WaveFormat format = ParseWaveFormat(fmt->Body(file));
    // The block is parsed into a local first, so a tag other than 1 leaves format_ as it was.
    if (format.formatTag != 1)
        return 0;
    format_ = format;
    return 1;
}

int CWaveFile::ReadData(std::string_view file, const RiffForm& form)
{
    const RiffChunk* data = form.Find("data");
    // A partly present data chunk is refused, not loaded short.
    if (!data || data->size == 0 || data->available < data->size)
        return 0;
    std::string_view body = data->Body(file);
    data_.assign(body.begin(), body.end());
    loaded_ = 1;
    return 1;
}

} // namespace vawen
