/*
 * Encodes one wave into packed words held in memory, and decodes those words again on request. The
 * setters and Add methods gather the settings, marks and ranges; EncProcess then reads the
 * samples, makes their count even, checks the ending, builds a SegmentPlan and codes by Qbit or at
 * a fixed bit rate. DecProcess works on words_, so it needs a successful EncProcess before it.
 * Marks and ranges stay for further encodings until ReleaseResource, which a failed encoding also
 * runs.
 */
#include "codec/dpcm_encoder.h"

#include "codec/block_writer.h"
#include "codec/even_sample_count.h"
#include "codec/fixed_bit_rate.h"
#include "codec/text_format.h"
#include "codec/wave_input.h"
#include "codec/word_decoder.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace codec {

namespace {

// The largest PCM share: the float nearest below 1 that the build uses.
constexpr float kLargestPcmFraction = 0.999999f;
static_assert(std::bit_cast<uint32_t>(kLargestPcmFraction) == 0x3F7FFFEF);

constexpr char kSilenceWarning[] =
    "Warning:: does not end with silence, it will cause leakage current. Please modify wave source with silence "
    "ending\n";

// A range as the checks leave it: its end limited to the full samples.
// Answers 0, the first code for an end before the begin, or the next one for
// a begin outside the full samples. (An end before sample 0 always meets one
// of these two first, so its own code never comes.)
int CheckRange(PcmSegment& range, int fullSamples, int firstCode)
{
    if (range.end < range.begin)
        return firstCode;
    if (range.begin < 0 || range.begin > fullSamples)
        return firstCode + 1;
    range.end = std::min(range.end, fullSamples - 1);
    return 0;
}

} // namespace

CDpcmEncoder::~CDpcmEncoder() { ReleaseResource(); }

void CDpcmEncoder::SetWaveFilePath(const char* path)
{
    wavePath_ = path ? path : "";
    std::string name(FileNameOf(wavePath_));
    // The name for printed texts swaps the last four characters for ".wav": "clip.raw" reads as
    // "clip.wav", and a name of four or fewer leaves just ".wav".
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    readerName_ = name + ".wav";
}

void CDpcmEncoder::SetIntegerQbit(int qbit) { qbitOffset_ = (qbit >= 5 && qbit <= 10 ? qbit : 5) - 5; }

// Maps 1 to 2 onto the share of windows kept as PCM: 1.25 gives 0.25, of which RankWorstWindows
// makes at most int(11 * 0.25) = 2 windows for 320 samples.
void CDpcmEncoder::SetFractionalQbit(float qbit)
{
    if (qbit >= 2.0f)
        pcmFraction_ = kLargestPcmFraction;
    else if (!(qbit > 1.0f)) // also a NaN
        pcmFraction_ = 0;
    else
        pcmFraction_ = qbit - 1.0f;
}

void CDpcmEncoder::AddMarks(const EventMark* marks, int count)
{
    if (marks && count > 0)
        marks_.insert(marks_.end(), marks, marks + count);
}

void CDpcmEncoder::AddPcmRanges(const PcmSegment* ranges, int count)
{
    if (ranges && count > 0)
        pcmRanges_.insert(pcmRanges_.end(), ranges, ranges + count);
}

void CDpcmEncoder::AddFinestRanges(const PcmSegment* ranges, int count)
{
    if (ranges && count > 0)
        finestRanges_.insert(finestRanges_.end(), ranges, ranges + count);
}

bool CDpcmEncoder::EncProcess()
{
    ClearResults();
    if (Encode())
        return true;
    // A failed encoding leaves nothing behind for the next one but its error code.
    const int error = error_;
    ReleaseResource();
    error_ = error;
    return false;
}

bool CDpcmEncoder::Encode()
{
    if (!ReadSamples())
        return false;
    const SegmentLayout layout(SampleCount());
    // The count is already even here, so 33 samples have become 32 and pass, while 31 have become
    // 30 and fail. CheckEnding relies on this check, as it takes the last sample of the list.
    if (SampleCount() < 2 * kSegmentSize) {
        error_ = DPCM_ERROR_TOO_FEW_SAMPLES;
        return false;
    }
    CheckEnding();
    const std::vector<int> chosenWindows =
        setting_ == QuantisationSetting::FixedBitRate ? RankWorstWindows(samples_, pcmFraction_) : std::vector<int>{};

    const int fullSamples = layout.FullSamples();
    SegmentPlan plan(layout.fullSegments);
    PlaceEventMarks(plan, fullSamples);
    std::vector<SegmentRange> q10;
    // The marks are in the plan before PreparePcmSegments evens out the runs, and the Q10 ranges
    // are checked first, so their error wins when both lists are wrong.
    if (!PrepareQ10Segments(q10, fullSamples) || !PreparePcmSegments(plan, fullSamples))
        return false;
    if (setting_ == QuantisationSetting::FixedBitRate)
        words_ = CodeAtFixedBitRate(samples_, plan, chosenWindows);
    else
        words_ = CodeByPlan(samples_, plan, qbitOffset_, q10);
    return true;
}

bool CDpcmEncoder::ReadSamples()
{
    const platform::FilePtr file = platform::OpenRegularFile(platform::ResolveUserPath(wavePath_));
    if (!file) {
        error_ = DPCM_ERROR_WAVE_NOT_OPENED;
        return false;
    }
    WaveInputInfo info;
    info.name = readerName_;
    const int result = OpenVoiceInput(info, file.get(), FileNameOf(wavePath_));
    if (result != kWaveHeaderOk) {
        error_ = result;
        return false;
    }
    error_ = DPCM_ERROR_NONE;
    samples_ = ReadConditionedSamples(info, file.get());
    MakeSampleCountEven(samples_);
    return true;
}

void CDpcmEncoder::CheckEnding()
{
    const int count = SampleCount();
    // The division drops toward zero, so it is 0 for -95 to 31: a last sample of 16 passes as
    // silence and 32 draws the warning.
    if ((samples_.back() + 32) / 64 != 0)
        warnings_.emplace_back(kSilenceWarning);
    int steep = 0;
    // The difference is taken as int and so does not wrap: 20000 to -16000 counts as 36000. Twelve
    // such steps in 100 samples set overRange_, ten do not.
    for (int i = 1; i < count; ++i)
        if (std::abs(samples_[size_t(i)] - samples_[size_t(i - 1)]) > 32767)
            ++steep;
    overRange_ = double(steep) / count > 0.11;
}

void CDpcmEncoder::PlaceEventMarks(SegmentPlan& plan, int fullSamples)
{
    std::vector<EventMark> marks = marks_;
    for (EventMark& mark : marks) {
        if (mark.position < 0)
            mark.position = kSegmentSize;
        // Must follow the check above: with 16 full samples a negative position first becomes 16
        // and then 15.
        if (mark.position >= fullSamples)
            mark.position = fullSamples - 1;
        mark.code = int16_t(std::clamp<int>(mark.code, 0, 15));
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const EventMark& a, const EventMark& b) { return a.position < b.position; });
    int previous = -1;
    for (const EventMark& mark : marks) {
        // After the sort, marks of one segment are neighbours: of positions 50 and 60, both in
        // segment 3, only the first is coded.
        const int segment = mark.position / kSegmentSize;
        if (segment == previous) {
            warnings_.push_back(Format(
                "Warning:: The mark should keep away beyond 16 samples with others.(e%d not encoded at %ld th sample)\n",
                mark.code, long(mark.position)));
            continue;
        }
        previous = segment;
        plan.MarkEvent(segment, mark.code);
        std::printf("Cnt == %d\n", segment * kSegmentSize);
    }
}

// The Q10 ranges in segments, ordered by their first; ranges that start on
// the same segment keep the larger end.
bool CDpcmEncoder::PrepareQ10Segments(std::vector<SegmentRange>& q10, int fullSamples)
{
    // The range is a copy, so the end that CheckRange limits leaves finestRanges_ as it was given.
    for (PcmSegment range : finestRanges_) {
        if (const int error = CheckRange(range, fullSamples, DPCM_ERROR_Q10_END_BEFORE_BEGIN)) {
            error_ = error;
            return false;
        }
        q10.push_back({range.begin / kSegmentSize, range.end / kSegmentSize});
    }
    // CodeByPlan walks the ranges with one forward cursor, which needs them in order of their
    // first segment. {2, 3} and {2, 6} become {2, 6} below.
    std::stable_sort(q10.begin(), q10.end(),
                     [](const SegmentRange& a, const SegmentRange& b) { return a.first < b.first; });
    std::vector<SegmentRange> merged;
    for (const SegmentRange& range : q10) {
        if (!merged.empty() && merged.back().first == range.first)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    q10 = std::move(merged);
    return true;
}

bool CDpcmEncoder::PreparePcmSegments(SegmentPlan& plan, int fullSamples)
{
    plan.MarkPcm(0, 0); // the first segment is always PCM
    for (PcmSegment range : pcmRanges_) {
        if (const int error = CheckRange(range, fullSamples, DPCM_ERROR_PCM_END_BEFORE_BEGIN)) {
            error_ = error;
            return false;
        }
        plan.MarkPcm(range.begin / kSegmentSize, range.end / kSegmentSize);
    }
    // Runs last, because a segment marked later could leave an odd run of ordinary segments, where
    // a pair would reach into a PCM or marked one.
    plan.MakeRunsEven();
    return true;
}

bool CDpcmEncoder::DecProcess()
{
    // Old results go first, so a failed decode leaves none; without words it answers false and
    // leaves error_ as it was.
    decoded_.clear();
    decodedEvents_.clear();
    if (words_.empty())
        return false;
    DecodedWave wave;
    if (!DecodeWords(words_.data(), words_.size(), wave)) {
        error_ = DPCM_ERROR_UNKNOWN_WORD;
        return false;
    }
    decoded_ = std::move(wave.samples);
    decodedEvents_ = std::move(wave.eventCodes);
    return true;
}

// The copy stays owned by this object: eventCopies_ remembers it and ReleaseResource frees it, so
// the caller must not free it, nor use it after a release, a failed EncProcess or the destructor.
// Answers null when there are no event codes or malloc fails.
int16_t* CDpcmEncoder::CopyDecodedEvents()
{
    if (decodedEvents_.empty())
        return nullptr;
    const size_t bytes = decodedEvents_.size() * sizeof(int16_t);
    auto* copy = static_cast<int16_t*>(std::malloc(bytes));
    if (!copy)
        return nullptr;
    std::memcpy(copy, decodedEvents_.data(), bytes);
    eventCopies_.push_back(copy);
    return copy;
}

void CDpcmEncoder::ClearResults()
{
    samples_.clear();
    words_.clear();
    warnings_.clear();
    decoded_.clear();
    decodedEvents_.clear();
    overRange_ = false;
}

void CDpcmEncoder::ReleaseResource()
{
    ClearResults();
    samples_.shrink_to_fit();
    words_.shrink_to_fit();
    decoded_.shrink_to_fit();
    marks_.clear();
    pcmRanges_.clear();
    finestRanges_.clear();
    for (int16_t* copy : eventCopies_)
        std::free(copy);
    // Emptied so that a second call, such as the destructor's, does not free the copies again.
    eventCopies_.clear();
}

} // namespace codec
