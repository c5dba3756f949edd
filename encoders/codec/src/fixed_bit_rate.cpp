#include "codec/fixed_bit_rate.h"

#include "codec/block_writer.h"

#include <algorithm>

namespace codec {

std::vector<int> RankWorstWindows(SampleSource& samples, int count, float fraction)
{
    const int windows = count / kPairSize + 1;
    const int limit = int(float(windows) * fraction);
    if (limit <= 0)
        return {};
    struct Score {
        float error;
        int start;
    };
    std::vector<Score> scores;
    SampleWindow window(samples);
    int predictor = 0;
    for (int w = 0; w < count - 2 * kPairSize; w += kPairSize) {
        const LevelTrial trial = TryLevels(window.At(w, kPairSize), predictor);
        predictor = trial.finalPredictor;
        scores.push_back({float(trial.error), w});
    }
    const auto worse = [](const Score& a, const Score& b) {
        return a.error > b.error || (a.error == b.error && a.start < b.start);
    };
    const size_t kept = std::min(scores.size(), size_t(limit));
    std::partial_sort(scores.begin(), scores.begin() + std::ptrdiff_t(kept), scores.end(), worse);
    std::vector<int> starts;
    for (size_t i = 0; i < kept; ++i)
        starts.push_back(scores[i].start);
    std::sort(starts.begin(), starts.end());
    return starts;
}

namespace {

// Walks the chosen windows while the coder moves through the wave. A window
// whose start is met by a PCM or marked segment counts that segment toward
// its 32 samples; its start is moved so that the next step still meets it.
class ChosenWindows {
public:
    explicit ChosenWindows(std::vector<int> starts) : starts_(std::move(starts)) {}

    // A window whose start the coder has passed (moved behind a PCM or marked
    // segment that used up the window before it) is due at once: otherwise it
    // would stop every later window from being met.
    void CatchUp(int c)
    {
        if (Remain() && starts_[cursor_] < c)
            starts_[cursor_] = c;
    }

    // A 16-sample PCM or marked segment at c.
    void CountPcmSegment(int c)
    {
        if (!Remain() || starts_[cursor_] < c || starts_[cursor_] > c + 15)
            return;
        if (due_ > 17)
            starts_[cursor_] = c + 17;
        due_ -= kSegmentSize;
        KeepNextAfterCurrent();
        if (due_ <= 0)
            Advance();
    }

    // Before a pair at c: the number of samples to store as PCM from c, or 0.
    int DueAt(int c)
    {
        if (!Remain())
            return 0;
        int& start = starts_[cursor_];
        if (start > c + 17 && start < c + kPairSize)
            start = c + kPairSize + 1; // met by the next step instead
        return start >= c && start <= c + 17 ? due_ : 0;
    }

    // After `DueAt` samples were stored as PCM from c.
    void Stored(int c)
    {
        Advance();
        if (Remain() && starts_[cursor_] < c + kPairSize) {
            starts_[cursor_] = c + kPairSize + 3;
            KeepNextAfterCurrent();
        }
    }

private:
    bool Remain() const { return cursor_ < starts_.size(); }
    void Advance()
    {
        ++cursor_;
        due_ = kPairSize;
    }
    void KeepNextAfterCurrent()
    {
        if (cursor_ + 1 < starts_.size() && starts_[cursor_] >= starts_[cursor_ + 1])
            starts_[cursor_ + 1] = starts_[cursor_] + 18;
    }

    std::vector<int> starts_;
    size_t cursor_ = 0;
    int due_ = kPairSize;
};

} // namespace

void CodeAtFixedBitRate(SampleWindow& samples, int count, const SegmentPlan& plan, std::vector<int> chosenWindows,
                        WordSink& sink)
{
    BlockWriter out(sink);
    ChosenWindows chosen(std::move(chosenWindows));
    const int full = plan.FullSegments();
    int c = 0;
    // c stays a multiple of 16 and never passes the tail: a pair or a stored
    // window of 32 is only coded below count - 32.
    while (c < count - kSegmentSize) {
        const int k = c / kSegmentSize;
        chosen.CatchUp(c);
        const bool markNext = (k + 1 < full && plan.IsMarked(k + 1)) || c >= count - kPairSize;
        if (plan.IsMarked(k)) {
            out.WriteMarked(samples.At(c, kSegmentSize), plan.EventCode(k));
            chosen.CountPcmSegment(c);
            c += kSegmentSize;
        } else if (plan.IsPcm(k) || markNext) {
            out.WritePcm(samples.At(c, kSegmentSize), kSegmentSize);
            chosen.CountPcmSegment(c);
            c += kSegmentSize;
        } else if (const int due = chosen.DueAt(c); due > 0) {
            out.WritePcm(samples.At(c, due), due);
            chosen.Stored(c);
            c += due;
        } else {
            out.WritePair(TryLevels(samples.At(c, kPairSize), out.Predictor()));
            c += kPairSize;
        }
    }
    const int tail = full * kSegmentSize;
    out.WriteTail(samples.At(tail, count - tail), count - tail);
}

} // namespace codec
