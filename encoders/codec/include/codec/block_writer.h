// Appends packed 16-word blocks to a coded stream and follows the predictor
// (the reconstructed value of the last coded sample) as the chip will.
#pragma once

#include "codec/level_trial.h"
#include "codec/segment_plan.h"

#include <cstdint>
#include <vector>

namespace codec {

class BlockWriter {
public:
    explicit BlockWriter(std::vector<uint16_t>& words) : words_(words) {}

    int Predictor() const { return predictor_; }

    // `count` samples (a multiple of 16) as PCM words.
    void WritePcm(const int16_t* samples, int count);
    // A marked segment: the event word from the first sample, then 15 marked PCM words.
    void WriteMarked(const int16_t* samples, int code);
    // 32 samples as 16 DPCM words at the trial's level.
    void WritePair(const LevelTrial& trial);
    // The last 1 to 16 samples: tail words, the end mark on the last, then fill.
    void WriteTail(const int16_t* samples, int count);

private:
    std::vector<uint16_t>& words_;
    int predictor_ = 0;
};

// Codes the full segments as the plan says and then the tail. A pair whose
// best level is coarser than `qbitOffset` (Qbit - 5) becomes PCM. The Q10
// ranges (ordered by their first segment) count as Qbit 10 for a pair that
// starts inside one: a range comes into force where a pair or segment starts
// inside it and stays so until the coding has passed its last segment.
std::vector<uint16_t> CodeByPlan(const std::vector<int16_t>& samples, const SegmentPlan& plan, int qbitOffset,
                                 const std::vector<SegmentRange>& q10Ranges = {});

} // namespace codec
