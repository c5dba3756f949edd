/*
 * Turns one wave into packed voice words and writes them out with a companion file, the samples
 * decoded back from them, the event codes and a log. Encode drives Run, which opens the inputs,
 * creates the outputs, reads the samples, lets the event marks and then the PCM regions shape one
 * SegmentPlan, and has CodeByPlan produce the words. Messages gather in logText_, and a warning
 * also changes status_. Encode writes the log last, so messages from a run that stopped after the
 * outputs were created still reach the file.
 */
#include "codec/adpcm_encoder.h"

#include "codec/block_writer.h"
#include "codec/decimal_reader.h"
#include "codec/segment_plan.h"
#include "codec/text_format.h"
#include "codec/wave_input.h"
#include "codec/word_decoder.h"
#include "hostif/encoder_library_exports.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstdio>

namespace codec {

namespace {

constexpr int kStepSetParameter = 12; // S: candidates 0 .. S - 5

// The outputs in the order of their creation statuses -4 .. -9.
enum Output { kLog, kWords, kCompanion, kDecodedPcm, kEventCodes, kDecodedDac, kOutputCount };
// Indexed by Output, as outputs_ and the contents in WriteOutputs are, so a new entry needs the
// same place in all of them.
constexpr const char* kOutputSuffix[kOutputCount] = {
    "_messag.log", ".vrladpcm", "_ev.vrladpcm", "_vrladpcmdec.pcm", "_markcode.txt", "_vrladpcmdec.dac"};

bool ReadText(const std::string& path, std::string& text)
{
    std::optional<std::string> bytes = platform::ReadRegularFile(platform::ResolveUserPath(path));
    if (!bytes)
        return false;
    text += *bytes;
    return true;
}

// Text files of the system end their lines with CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Splits each word by shifts, so the byte order does not depend on the machine. The cast to
// uint16_t comes first so that a negative sample brings no sign bits into the high byte: -16 is
// 0xFFF0 and gives F0 FF.
template <typename Word> std::string LittleEndian(const std::vector<Word>& words)
{
    std::string bytes;
    bytes.reserve(words.size() * 2);
    for (Word word : words) {
        bytes += char(uint16_t(word) & 0xFF);
        bytes += char(uint16_t(word) >> 8);
    }
    return bytes;
}

} // namespace

// A qbit outside 5 to 10 counts as 5, so the offset runs from 0 to 5: qbit 8 gives 3.
CAdpcmEncoder::CAdpcmEncoder(std::string wavePath, std::string eventListPath, std::string pcmRegionListPath,
                             int qbit)
    : wavePath_(std::move(wavePath)), eventListPath_(std::move(eventListPath)),
      pcmRegionListPath_(std::move(pcmRegionListPath)), qbitOffset_((qbit >= 5 && qbit <= 10 ? qbit : 5) - 5)
{
    // The folder keeps its last separator so that names can be appended directly, and the last
    // four characters of the name are dropped whatever they are: "in/hello.wav" gives "in/",
    // "hello" and the stem "hello_S12L16". A name of four characters or fewer becomes empty.
    const size_t slash = wavePath_.find_last_of("\\/");
    folder_ = slash == std::string::npos ? std::string() : wavePath_.substr(0, slash + 1);
    name_ = wavePath_.substr(folder_.size());
    name_.resize(name_.size() > 4 ? name_.size() - 4 : 0);
    stem_ = name_ + Format("_S%dL%d", kStepSetParameter, kSegmentSize);
}

CAdpcmEncoder::~CAdpcmEncoder() = default;

AdpcmOutcome CAdpcmEncoder::Encode()
{
    status_ = Run();
    // An empty outputs_ means that Run stopped before it had a log. A log that can't be written
    // replaces only a status at or above the warning one, so an earlier error code survives.
    if (!outputs_.empty()) {
        platform::AtomicFileWriter& log = *outputs_[kLog];
        if ((!log.Write(WithCrLf(logText_)) || !log.Commit()) && status_ >= VRLADPCM_ENCODED_WITH_WARNINGS)
            status_ = VRLADPCM_LOG_NOT_CREATED;
    }
    return {status_, sampleCount_};
}

void CAdpcmEncoder::Log(const std::string& text, bool warning)
{
    logText_ += text;
    if (warning)
        status_ = VRLADPCM_ENCODED_WITH_WARNINGS;
}

int CAdpcmEncoder::Run()
{
    const platform::FilePtr wave = platform::OpenRegularFile(platform::ResolveUserPath(wavePath_));
    if (!wave)
        return VRLADPCM_WAVE_NOT_OPENED;
    if (!eventListPath_.empty() && !ReadText(eventListPath_, eventListText_))
        return VRLADPCM_EVENT_LIST_NOT_OPENED;
    if (!pcmRegionListPath_.empty() && !ReadText(pcmRegionListPath_, pcmRegionListText_))
        return VRLADPCM_PCM_LIST_NOT_OPENED;
    // The outputs come after the inputs have been opened, so a missing input creates none, and
    // before the wave is read, so that later messages have a log to go to.
    if (const int failed = CreateOutputs())
        return failed;

    WaveInputInfo info;
    info.name = name_ + ".wav";
    if (OpenVoiceInput(info, wave.get(), FileNameOf(wavePath_)) != kWaveHeaderOk)
        return VRLADPCM_HEADER_REJECTED;
    const std::vector<int16_t> samples = ReadConditionedSamples(info, wave.get());
    if (info.bytesPerSample == 1)
        Log("Warning :: Input Sound Format is 8bit, program will transform it as 16bit .\n", true);
    sampleCount_ = int(samples.size());
    if (sampleCount_ < kSegmentSize) {
        Log(Format("Error :: Encoded samples(%d) are less than segment size!\n", sampleCount_), false);
        return VRLADPCM_INPUT_ERROR;
    }
    const SegmentLayout layout(sampleCount_);
    SegmentPlan plan(layout.fullSegments);
    // The marks go first: PreparePcmRegions ends by evening out the runs of ordinary segments, and
    // a mark set afterwards could leave an odd run, in which CodeByPlan would take a pair across a
    // marked segment.
    if (!PlaceEventMarks(plan, layout.FullSamples()) || !PreparePcmRegions(plan, layout.FullSamples()))
        return VRLADPCM_INPUT_ERROR;
    return WriteOutputs(CodeByPlan(samples, plan, qbitOffset_));
}

int CAdpcmEncoder::CreateOutputs()
{
    for (int output = 0; output < kOutputCount; ++output) {
        outputs_.push_back(std::make_unique<platform::AtomicFileWriter>(
            platform::ResolveUserPath(folder_ + stem_ + kOutputSuffix[output])));
        if (!outputs_.back()->IsOpen()) {
            // Only open writers stay in outputs_, so it is empty when the log itself failed. A
            // failed kCompanion, number 2, answers -4 - 2 = -6.
            outputs_.pop_back();
            return VRLADPCM_LOG_NOT_CREATED - output;
        }
    }
    return 0;
}

bool CAdpcmEncoder::PlaceEventMarks(SegmentPlan& plan, int tailStart)
{
    struct Mark {
        long position;
        int code;
    };
    std::vector<Mark> marks;
    DecimalReader list(eventListText_);
    // The list ends where no number follows, be it the end of the text or other characters; only a
    // position without a code is an error.
    for (long position = 0, code = 0; list.Next(position);) {
        if (!list.Next(code)) {
            Log("Error :: EventMark List File Format Error!\n", false);
            return false;
        }
        if (position < 0) {
            Log(Format("Warning :: event-mark position be negative.(pos,code) = (%ld,%d) will be ignored.\n",
                       position, int(code)), true);
            continue;
        }
        // With tailStart 160, position 500 becomes 159 and so falls in segment 9, the last full
        // one.
        if (position >= tailStart) {
            Log(Format("Warning :: event-mark position be greater than last-two-segment's pos. (pos,code) = "
                       "(%ld,%d) will be moved to last-two-segment(pos be fixed).\n", position, int(code)), true);
            position = tailStart - 1;
        }
        if (code < 0 || code > 15) {
            Log(Format("Warning :: event-mark code out of the ranges at (pos,code) = (%ld,%d) will be ignored.\n",
                       position, int(code)), true);
            continue;
        }
        if (position < kSegmentSize) {
            Log(Format("Warning :: event-mark code occur on the first segment.(pos,code) = (%ld,%d) will be moved "
                       "to the second segment(pos be fixed).\n", position, int(code)), true);
            position = kSegmentSize;
        }
        // A wave of fewer than three segments has no segment that can carry a mark.
        if (position < tailStart)
            marks.push_back({position, int(code)});
    }
    // Marks of one segment must be neighbours for the check below, and the stable order lets the
    // first listed of equal positions win. Marks at 35 and 40 both fall in segment 2, so the one
    // at 40 is dropped.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.position < b.position; });
    long previous = -1;
    for (const Mark& mark : marks) {
        const long segment = mark.position / kSegmentSize;
        if (segment == previous) {
            Log(Format("Warning :: Too much event mark code on a segment!! (pos,code) = (%ld,%d) will be ignored.\n",
                       mark.position, mark.code), true);
            continue;
        }
        previous = segment;
        plan.MarkEvent(int(segment), mark.code);
    }
    return true;
}

bool CAdpcmEncoder::PreparePcmRegions(SegmentPlan& plan, int tailStart)
{
    struct Region {
        long begin, end;
    };
    std::vector<Region> regions{{0, 0}}; // the first segment is always PCM
    DecimalReader list(pcmRegionListText_);
    for (long begin = 0, end = 0; list.Next(begin);) {
        // (An end before sample 0 is either before its begin or has a negative
        // begin, which are reported first.)
        if (!list.Next(end)) {
            Log("Error :: User define PCM Region Foramt Error!\n", false);
            return false;
        }
        if (end < begin) {
            Log(Format("Error :: User define PCM BEGIN sample(%ld) is greater than End sample(%ld)!\n", begin, end),
                false);
            return false;
        }
        if (begin < 0 || begin >= tailStart) {
            Log(Format("Error :: User define PCM BEGIN sample(%ld) is out of the region!\n", begin), false);
            return false;
        }
        if (end >= tailStart) {
            Log(Format("Warning :: User define PCM END sample(%ld) over defaul region,and PCM END sample will "
                       "fiexd!\n", end), true);
            end = tailStart - 1;
        }
        regions.push_back({begin, end});
    }
    for (const Region& region : regions)
        plan.MarkPcm(int(region.begin / kSegmentSize), int(region.end / kSegmentSize));
    // This must follow every MarkPcm, since a later one could break up the even runs. The segments
    // it returns join the list as regions of one segment, so that the overlap report covers them.
    for (int segment : plan.MakeRunsEven())
        regions.push_back({long(segment) * kSegmentSize, long(segment) * kSegmentSize});

    // A region that ends in the segment where the previous one ended lies inside it.
    std::stable_sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) { return a.begin < b.begin; });
    // This loop only reports; the plan was settled above. A listed region 0 to 10 ends in segment
    // 0, as the built-in first region does, and so draws the warning.
    long previousEnd = -1;
    for (const Region& region : regions) {
        const long first = region.begin / kSegmentSize, last = region.end / kSegmentSize;
        if (last == previousEnd)
            Log(Format("Warning :: PCM Region End Pos happen to overlap. (beg_pos,end_pos)  = (%ld,%ld) will be "
                       "ignored.\n", first, last), true);
        else
            previousEnd = last;
    }
    return true;
}

int CAdpcmEncoder::WriteOutputs(const std::vector<uint16_t>& words)
{
    DecodedWave decoded;
    if (!DecodeWords(words.data(), words.size(), decoded))
        return VRLADPCM_INPUT_ERROR;
    std::string companion;
    // One byte per word: its top four bits go to bits 3 to 6 and its bits 7 to 9 to bits 0 to 2,
    // so 0x8200 gives 0x44.
    for (uint16_t word : words)
        companion += char(((word >> 12) << 3) | ((word >> 7) & 7));
    std::vector<uint16_t> dac;
    for (int16_t sample : decoded.samples)
        dac.push_back(uint16_t(sample + 0x8000));
    std::string eventCodes;
    for (int16_t code : decoded.eventCodes)
        eventCodes += Format("event-code: %d\n", code);

    const std::string contents[kOutputCount] = {
        {}, LittleEndian(words), companion, LittleEndian(decoded.samples), WithCrLf(eventCodes), LittleEndian(dac)};
    // Starts after kLog, whose text Encode writes. Files are committed one at a time, so those
    // before a failing one have already been committed.
    for (int output = kWords; output < kOutputCount; ++output)
        if (!outputs_[size_t(output)]->Write(contents[output]) || !outputs_[size_t(output)]->Commit())
            return VRLADPCM_LOG_NOT_CREATED - output;
    return status_;
}

} // namespace codec
