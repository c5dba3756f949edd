// Hands packed 16-word blocks to a word sink as they are coded and follows
// the predictor (the reconstructed value of the last coded sample) as the
// chip will.
#pragma once

#include "codec/level_trial.h"
#include "codec/sample_stream.h"
#include "codec/segment_plan.h"

#include <cstdint>
#include <vector>

namespace codec {

// Where coded words go: a list kept for the caller or files written as the coder goes.
class WordSink {
public:
    virtual ~WordSink() = default;
    virtual void Take(const uint16_t* words, size_t count) = 0;
};

class WordList : public WordSink {
public:
    explicit WordList(std::vector<uint16_t>& words) : words_(words) {}
    void Take(const uint16_t* words, size_t count) override { words_.insert(words_.end(), words, words + count); }

private:
    std::vector<uint16_t>& words_;
};

class BlockWriter {
public:
    explicit BlockWriter(WordSink& sink) : sink_(sink) {}

    int Predictor() const { return predictor_; }

    // `count` samples (a multiple of 16, at most a pair) as PCM words.
    void WritePcm(const int16_t* samples, int count);
    // A marked segment: the event word from the first sample, then 15 marked PCM words.
    void WriteMarked(const int16_t* samples, int code);
    // 32 samples as 16 DPCM words at the trial's level.
    void WritePair(const LevelTrial& trial);
    // The last 1 to 16 samples: tail words, the end mark on the last, then fill.
    void WriteTail(const int16_t* samples, int count);

private:
    void Hand(int count);

    WordSink& sink_;
    uint16_t block_[kPairSize];
    int predictor_ = 0;
};

// Codes the `count` samples of the wave in `samples` (a window that moves
// forward) as the plan says: the full segments, then the tail. A pair whose
// best level is coarser than `qbitOffset` (Qbit - 5) becomes PCM. The Q10
// ranges (ordered by their first segment) count as Qbit 10 for a pair that
// starts inside one: a range comes into force where a pair or segment starts
// inside it and stays so until the coding has passed its last segment.
void CodeByPlan(SampleWindow& samples, int count, const SegmentPlan& plan, int qbitOffset,
                const std::vector<SegmentRange>& q10Ranges, WordSink& sink);

} // namespace codec
