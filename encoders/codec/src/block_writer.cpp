#include "codec/block_writer.h"

namespace codec {

void BlockWriter::WritePcm(const int16_t* samples, int count)
{
    for (int i = 0; i < count; ++i)
        words_.push_back(PcmWord(samples[i]));
    predictor_ = PredictorAfter(words_.back());
}

void BlockWriter::WriteMarked(const int16_t* samples, int code)
{
    words_.push_back(EventWord(samples[0], code));
    for (int i = 1; i < kSegmentSize; ++i)
        words_.push_back(MarkedPcmWord(samples[i]));
    predictor_ = PredictorAfter(words_.back());
}

void BlockWriter::WritePair(const LevelTrial& trial)
{
    for (int j = 0; j < kSegmentSize; ++j)
        words_.push_back(PairWord(trial.level, trial.codes[size_t(2 * j)], trial.codes[size_t(2 * j + 1)]));
    predictor_ = trial.finalPredictor;
}

void BlockWriter::WriteTail(const int16_t* samples, int count)
{
    for (int i = 0; i < count; ++i)
        words_.push_back(TailWord(samples[i]));
    words_.back() &= uint16_t(~1u);
    for (int i = count; i < kSegmentSize; ++i)
        words_.push_back(kTailFill);
}

std::vector<uint16_t> CodeByPlan(const std::vector<int16_t>& samples, const SegmentPlan& plan, int qbitOffset,
                                 const std::vector<SegmentRange>& q10Ranges)
{
    size_t q10 = 0;     // the current Q10 range
    bool inQ10 = false; // Qbit 10 in force
    std::vector<uint16_t> words;
    words.reserve(samples.size() + kSegmentSize);
    BlockWriter out(words);
    const int16_t* x = samples.data();
    const int full = plan.FullSegments();
    // Every run of ordinary segments is even and ends before a PCM-like
    // segment or the tail (MakeRunsEven), so a pair never reaches past them.
    for (int k = 0; k < full;) {
        const int16_t* segment = x + k * kSegmentSize;
        if (q10 < q10Ranges.size() && q10Ranges[q10].first <= k && k <= q10Ranges[q10].last)
            inQ10 = true;
        if (plan.IsMarked(k)) {
            out.WriteMarked(segment, plan.EventCode(k));
            k += 1;
        } else if (plan.IsPcm(k)) {
            out.WritePcm(segment, kSegmentSize);
            k += 1;
        } else {
            const LevelTrial trial = TryLevels(segment, out.Predictor());
            if ((inQ10 ? kFinestQbitOffset : qbitOffset) > trial.level)
                out.WritePcm(segment, kPairSize);
            else
                out.WritePair(trial);
            k += 2;
        }
        if (q10 < q10Ranges.size() && q10Ranges[q10].last < k) {
            inQ10 = false;
            ++q10;
        }
    }
    out.WriteTail(x + full * kSegmentSize, int(samples.size()) - full * kSegmentSize);
    return words;
}

} // namespace codec
