/*
 * Turns conditioned samples into words, one block at a time in block_, and hands each block to the
 * sink. CodeByPlan walks the plan's segments, picks marked, PCM or packed coding for them, and
 * ends the stream with the tail. predictor_ follows what the decoder will hold, as each pair is
 * tried from where the block before it ended.
 */
#include "codec/block_writer.h"

namespace codec {

void BlockWriter::Hand(int count)
{
    sink_.Take(block_, size_t(count));
    // Bit 15 is clear in packed words, whose level is at most 7, so only PCM and marked words set
    // the predictor here; WritePair takes it from its trial.
    if ((block_[0] & 0x8000) != 0)
        predictor_ = PredictorAfter(block_[count - 1]);
}

void BlockWriter::WritePcm(const int16_t* samples, int count)
{
    for (int i = 0; i < count; ++i)
        block_[i] = PcmWord(samples[i]);
    Hand(count);
}

void BlockWriter::WriteMarked(const int16_t* samples, int code)
{
    block_[0] = EventWord(samples[0], code);
    for (int i = 1; i < kSegmentSize; ++i)
        block_[i] = MarkedPcmWord(samples[i]);
    Hand(kSegmentSize);
}

void BlockWriter::WritePair(const LevelTrial& trial)
{
    for (int j = 0; j < kSegmentSize; ++j)
        block_[j] = PairWord(trial.level, trial.codes[size_t(2 * j)], trial.codes[size_t(2 * j + 1)]);
    Hand(kSegmentSize);
    predictor_ = trial.finalPredictor;
}

void BlockWriter::WriteTail(const int16_t* samples, int count)
{
    for (int i = 0; i < count; ++i)
        block_[i] = TailWord(samples[i]);
    // The cleared bit 0 of the last real word ends the stream, so the fill words after it are not
    // decoded. `count` must be 1 to 16 for the index to hold.
    block_[count - 1] &= uint16_t(~1u);
    for (int i = count; i < kSegmentSize; ++i)
        block_[i] = kTailFill;
    sink_.Take(block_, kSegmentSize);
}

void CodeByPlan(SampleWindow& samples, int count, const SegmentPlan& plan, int qbitOffset,
                const std::vector<SegmentRange>& q10Ranges, WordSink& sink)
{
    size_t q10 = 0;     // the current Q10 range
    bool inQ10 = false; // Qbit 10 in force
    BlockWriter out(sink);
    const int full = plan.FullSegments();
    // Every run of ordinary segments is even and ends before a PCM-like
    // segment or the tail (MakeRunsEven), so a pair never reaches past them.
    for (int k = 0; k < full;) {
        const int64_t first = int64_t(k) * kSegmentSize;
        if (q10 < q10Ranges.size() && q10Ranges[q10].first <= k && k <= q10Ranges[q10].last)
            inQ10 = true;
        if (plan.IsMarked(k)) {
            out.WriteMarked(samples.At(first, kSegmentSize), plan.EventCode(k));
            k += 1;
        } else if (plan.IsPcm(k)) {
            out.WritePcm(samples.At(first, kSegmentSize), kSegmentSize);
            k += 1;
        } else {
            const int16_t* pair = samples.At(first, kPairSize);
            const LevelTrial trial = TryLevels(pair, out.Predictor());
            // The offset is the lowest level still packed: at 5, a pair of level 4 is stored as 32
            // PCM words and one of level 5 as 16 packed words, while at 0 no pair becomes PCM.
            if ((inQ10 ? kFinestQbitOffset : qbitOffset) > trial.level)
                out.WritePcm(pair, kPairSize);
            else
                out.WritePair(trial);
            k += 2;
        }
        if (q10 < q10Ranges.size() && q10Ranges[q10].last < k) {
            inQ10 = false;
            ++q10;
        }
    }
    const int64_t tail = int64_t(full) * kSegmentSize;
    out.WriteTail(samples.At(tail, int(count - tail)), int(count - tail));
}

} // namespace codec
