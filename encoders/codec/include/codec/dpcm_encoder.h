// The DPCM encoder behind the 20 exports of delqo and telqo: one object per
// loaded library, fed with a wave, a Qbit, ranges and marks, then run.
#pragma once

#include "codec/sample_stream.h"
#include "codec/segment_plan.h"
#include "codec/wave_input.h"
#include "hostif/encoder_library_exports.h"
#include "platform/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace codec {

// delqo bounds the quantiser level by an integer Qbit; telqo stores a share
// of the wave as PCM by a fractional one.
enum class QuantisationSetting { IntegerQbit, FixedBitRate };

class CDpcmEncoder {
public:
    explicit CDpcmEncoder(QuantisationSetting setting) : setting_(setting) {}
    ~CDpcmEncoder();
    CDpcmEncoder(const CDpcmEncoder&) = delete;
    CDpcmEncoder& operator=(const CDpcmEncoder&) = delete;

    // Names the wave; the reader's name is its file name with ".wav" in place
    // of the last four characters.
    void SetWaveFilePath(const char* path);
    const std::string& ReaderName() const { return readerName_; }

    // 5 to 10 is kept, anything else gives 5.
    void SetIntegerQbit(int qbit);
    int IntegerQbit() const { return qbitOffset_ + 5; }
    // 2.0 or more keeps 0.999999, 1.0 or less keeps 0, else the fraction above 1.
    void SetFractionalQbit(float qbit);
    float FractionalQbit() const { return pcmFraction_ + 1.0f; }

    // Each call appends to its list; the lists last until ReleaseResource or a failed encoding.
    void AddMarks(const EventMark* marks, int count);
    void AddPcmRanges(const PcmSegment* ranges, int count);
    void AddFinestRanges(const PcmSegment* ranges, int count);

    // Reads and encodes the wave; on failure ErrorCode says why and every
    // list and result is emptied.
    bool EncProcess();
    // Decodes the last encoding's words; false (error 8) on a word of unknown form.
    bool DecProcess();

    int ErrorCode() const { return error_; }
    bool OverRange() const { return overRange_; }
    uint16_t* Words() { return words_.empty() ? nullptr : words_.data(); }
    int WordCount() const { return int(words_.size()); }
    int SampleCount() const { return sampleCount_; }
    int16_t* DecodedSamples() { return decoded_.empty() ? nullptr : decoded_.data(); }
    int DecodedEventCount() const { return int(decodedEvents_.size()); }
    // A fresh copy of the decoded event codes (C allocator), kept and freed by
    // ReleaseResource; null when there are none.
    int16_t* CopyDecodedEvents();
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // Frees every result and copy and empties every list.
    void ReleaseResource();

private:
    bool Encode();
    bool OpenWave(platform::FilePtr& file, WaveInputInfo& info);
    bool CountSamples(WaveSampleReader& reader);
    void PlaceEventMarks(SegmentPlan& plan, int fullSamples);
    bool PrepareQ10Segments(std::vector<SegmentRange>& q10, int fullSamples);
    bool PreparePcmSegments(SegmentPlan& plan, int fullSamples);
    void ClearResults();

    QuantisationSetting setting_;
    std::string wavePath_;
    std::string readerName_;
    int qbitOffset_ = 0;
    float pcmFraction_ = 0;
    int error_ = 0;
    bool overRange_ = false;

    std::vector<EventMark> marks_;
    std::vector<PcmSegment> pcmRanges_;
    std::vector<PcmSegment> finestRanges_;

    int sampleCount_ = 0;
    std::vector<uint16_t> words_;
    std::vector<std::string> warnings_;
    std::vector<int16_t> decoded_;
    std::vector<int16_t> decodedEvents_;
    std::vector<int16_t*> eventCopies_;
};

} // namespace codec
