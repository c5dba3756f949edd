// A WAVE file read into memory: its PCM format block, its sample data and
// its cue points with their labels. Each object reads its own file; nothing
// is shared between objects.
#pragma once

#include "wave/riff_chunks.h"
#include "wave/wave_cue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vawen {

// The "fmt " chunk's first 18 bytes as stored; `extraSize` is 0 when the
// chunk holds only the 16-byte form.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

class IWaveFile {
public:
    virtual ~IWaveFile() = default;
    virtual int Open(const char* path) = 0;
    virtual void FreeData() = 0;
    virtual int SaveData(const char* path) const = 0;
    virtual void SetPath(const char* path) = 0;
    virtual const char* GetPath() const = 0;
    virtual uint16_t GetChannels() const = 0;
    virtual uint32_t GetSampleRate() const = 0;
    virtual uint32_t GetByteRate() const = 0;
    virtual uint16_t GetBitsPerSample() const = 0;
    virtual const char* GetCueLabel(size_t index) const = 0;
    virtual int32_t GetCuePosition(size_t index) const = 0;
    virtual size_t GetCueCount() const = 0;
    virtual uint32_t GetDataSize() const = 0;
    virtual const uint8_t* GetData() const = 0;
    virtual int IsLoaded() const = 0;
    virtual int Write(const char* path, const WaveFormat& format, const uint8_t* data, uint32_t size) const = 0;
};

// Why the last Open of a wave file failed.
enum class WaveOpenFailure {
    None,
    Unreadable, // the file could not be read
    Truncated,  // a RIFF file that ends before its header or a chunk says it does
    NotPcmWave, // anything else: not a RIFF "WAVE", no PCM format, no samples
};

class CWaveFile : public IWaveFile {
public:
    // 1 when the file is a RIFF "WAVE" with a PCM format block (tag 1) and a
    // non-empty data chunk that the file holds whole; else 0, keeping what
    // was read before the failure. Missing or broken cues never fail it.
    int Open(const char* path) override;
    void FreeData() override;
    // The sample bytes alone, without a header; 1, or 0 when the file
    // cannot be written (an old file of that name is then left as it was).
    int SaveData(const char* path) const override;
    void SetPath(const char* path) override { path_ = path ? path : ""; }
    const char* GetPath() const override { return path_.c_str(); }
    uint16_t GetChannels() const override { return format_.channels; }
    uint32_t GetSampleRate() const override { return format_.sampleRate; }
    uint32_t GetByteRate() const override { return format_.byteRate; }
    uint16_t GetBitsPerSample() const override { return format_.bitsPerSample; }
    const char* GetCueLabel(size_t index) const override { return cues_.GetAt(index).GetLabel(); }
    int32_t GetCuePosition(size_t index) const override { return cues_.GetAt(index).GetPosition(); }
    size_t GetCueCount() const override { return cues_.GetCount(); }
    uint32_t GetDataSize() const override { return static_cast<uint32_t>(data_.size()); }
    const uint8_t* GetData() const override { return data_.empty() ? nullptr : data_.data(); }
    int IsLoaded() const override { return loaded_; }
    // A wave of the format block and the samples: "fmt " holds the 18 bytes
    // and as many zero bytes as the block's extra size names. 1, or 0 when
    // the file cannot be written (an old file is then left as it was).
    int Write(const char* path, const WaveFormat& format, const uint8_t* data, uint32_t size) const override;

    WaveOpenFailure GetOpenFailure() const { return openFailure_; }
    const WaveFormat& GetFormat() const { return format_; }
    const CWaveCueList& GetCues() const { return cues_; }
    uint32_t GetRiffSize() const { return riffSize_; }
    // Everything but the path and the cues back to a fresh object's values.
    void Reset();

private:
    int ReadRiff(std::string_view file);
    int ReadFormat(std::string_view file, const RiffForm& form);
    int ReadData(std::string_view file, const RiffForm& form);

    std::string path_;
    uint32_t riffSize_ = 0;
    std::vector<uint8_t> data_;
    WaveFormat format_;
    CWaveCueList cues_;
    int loaded_ = 0;
    WaveOpenFailure openFailure_ = WaveOpenFailure::None;
};

// The format block from a "fmt " chunk's body of at least 16 bytes.
WaveFormat ParseWaveFormat(std::string_view body);

} // namespace vawen
