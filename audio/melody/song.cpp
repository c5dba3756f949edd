/*
 * Translates a melody score into the chip's melody data. Translate resets the state, reads the
 * score and runs ReadHeader, which settles tempo, transposition and the starting voice, then
 * ReadBody, which fills the two voices from pairs of tone and beat lines. MdyBytes encodes the
 * voices only after both steps succeed. The readers share one line reader and one line count, and
 * a failure is logged where it is found and passed up as false.
 */
#include "melody/song.h"

#include "files/error_log.h"
#include "files/file_bytes.h"
#include "melody/beat_values.h"
#include "melody/mdy_writer.h"
#include "messages/format.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace vawen {
namespace {

// The order is that of the Keyword values, since an index into this list is cast to Keyword.
// ReadModeLine also relies on it to refuse keywords that come too early in the list.
constexpr const char* kKeywords[] = {"TEMPO", "MAJOR", "SINGLETONE", "TONE1", "TONE2"};
constexpr int kTempoTable[16] = {32767, 469, 313, 234, 188, 156, 134, 117, 104, 94, 85, 78, 72, 67, 63, 59};

constexpr int kOpenFailed = 15000;
constexpr int kNotKeyword = 15001;
constexpr int kBadTempo = 15002;
constexpr int kNoKeywordFound = 15003;
constexpr int kBadMajor = 15004;
constexpr int kToneOneIncomplete = 15005;
constexpr int kToneTwoIncomplete = 15006;
constexpr int kInvalidBuffer = 15007;
constexpr int kVoicesDiffer = 15023;

int KeywordOf(const std::string& line)
{
    for (int i = 0; i < 5; ++i)
        if (line == kKeywords[i])
            return i;
    // One past the last keyword, the value compared with kNoKeyword.
    return 5;
}

bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The table index whose tempo is nearest; the lower one on equal distances.
int TempoIndex(long long tempo)
{
    int best = 0;
    long long bestDistance = kTempoTable[0];
    for (int i = 1; i < 16; ++i) {
        long long distance = std::llabs(tempo - kTempoTable[i]);
        // The strict comparison keeps the lower index on a tie: 99 is 5 away from both 104 and 94
        // and gives index 8. A tempo of 120 is nearest to 117 and gives 7.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

float TotalBeats(const std::vector<MelodyNote>& voice)
{
    float total = 0.0f;
    for (const MelodyNote& item : voice)
        total += item.beat;
    return total;
}

// Appends rests that add up to the length, the longest first: 9.75 beats become 4, 4 and 1.75.
// Nothing is left over as long as the length is a multiple of 0.25, which sums of beat values are.
void FillWithRests(std::vector<MelodyNote>& voice, float length)
{
    for (double value : kBeatValues) {
        float beat = static_cast<float>(value);
        for (int n = static_cast<int>(length / beat); n > 0; --n)
            voice.push_back({kRestPitch, beat, 0, {}});
        length -= static_cast<float>(static_cast<int>(length / beat)) * beat;
    }
}

// The letters A to F are let through for raw words in brackets; whether they stand in a sensible
// place is left to ParseToneLine.
bool ToneLineCharacter(char c)
{
    return std::string_view("0123456789HML# []ABCDEF").find(c) != std::string_view::npos;
}

// Without signs and letters in this set, strtof in ParseBeatLine never meets a negative number or
// an exponent.
bool BeatLineCharacter(char c)
{
    return std::string_view("0123456789. ").find(c) != std::string_view::npos;
}

} // namespace

void TSong::NotifyFail(int code, const std::string& text)
{
    // The count stands at the line read last, so a failure must be reported before another line is
    // read.
    std::string line = std::to_string(lineCount_);
    std::string message;
    switch (code) {
    case 15000: message = "Failed to open : " + text; break;
    case 15001: message = line + " : " + text + " must be a valid key word !"; break;
    case 15002: message = line + " : " + text + " is not a valid Tempo value !"; break;
    case 15003: message = "No key word found while translation !"; break;
    case 15004: message = line + " : " + text + " is not a valid MAJOR key word !"; break;
    case 15005: message = line + " : Imcomplete Tone 1, ( Lack beat line ! )"; break;
    case 15006: message = line + " : Imcomplete Tone 2, ( Lack beat line ! )"; break;
    case 15007: message = line + " : Invalid buffer ( " + text + " ) !"; break;
    case 15010: message = line + " : More than 1 level modifier 'H' or 'L' ... happened !"; break;
    case 15011: message = line + " : More than 1 note happened !"; break;
    case 15012: message = line + " : More than 1 helf modifier '#' happened !"; break;
    case 15013: message = line + " : Note ( " + text + " ) excess allowed range !"; break;
    case 15020: message = line + " : Illegal Beat value happened !"; break;
    case 15021: message = line + " : Beat Line contains more items than Tone Line !"; break;
    case 15022: message = line + " : Beat Line contains less items than Tone Line !"; break;
    // This text arrives complete from ReadBody, which puts both beat totals in it.
    case 15023: message = text; break;
    case 15040: message = "Failed to allocate memory : " + text + "bytes !"; break;
    case 15041: message = text + " is not a valid binary data !"; break;
    default: message = Format("No : %d : Undefined error happened in TSong::NotifyFail() !", code); break;
    }
    WriteErrorLog(logFolder_, scorePath_, message);
}

// Gives false in every case, so that a reader can log a failure and leave in one statement.
bool TSong::Fail(int code, const std::string& text)
{
    NotifyFail(code, text);
    return false;
}

int TSong::Translate(const std::string& scorePath, const std::string& outputPath)
{
    // All that a score sets is cleared, so one object can translate several scores. The log
    // folder, the raw word form and the fill setting are kept from call to call.
    scorePath_ = scorePath;
    lineCount_ = 0;
    transposition_ = {};
    mode_ = kNoKeyword;
    singleVoice_ = false;
    complete_[0] = complete_[1] = false;
    voices_[0].clear();
    voices_[1].clear();

    auto score = ReadFileBytes(scorePath);
    if (!score) {
        NotifyFail(kOpenFailed, scorePath);
        return -1;
    }
    TextLineReader lines(*score);
    // The reader lives on this stack frame and views the bytes of the score, so the member is
    // valid only while the two readers run and is cleared right after them.
    lines_ = &lines;
    bool read = ReadHeader() && ReadBody();
    lines_ = nullptr;
    if (!read)
        return -1;
    // The output is written after the whole score has been accepted, so a bad score leaves an
    // earlier output file as it was. The tempo file is different: ReadHeader has written it by
    // then.
    if (!platform::WriteFileAtomically(outputPath, MdyBytes(voices_[0], voices_[1], fill32_))) {
        NotifyFail(kOpenFailed, outputPath);
        return -1;
    }
    return 1;
}

// Every read counts as a line, the one that meets the end of the score too.
bool TSong::ReadLine(std::string& line)
{
    ++lineCount_;
    return lines_->Next(line);
}

// Skips lines that hold only blanks or a comment. They still count, so messages give the line's
// place in the score file.
bool TSong::NextCleanLine(std::string& line)
{
    std::string raw;
    while (ReadLine(raw)) {
        if (auto clean = CleanScoreLine(raw)) {
            line = std::move(*clean);
            return true;
        }
    }
    return false;
}

bool TSong::ReadModeLine(Keyword lowest)
{
    std::string line;
    if (!NextCleanLine(line))
        return Fail(kNoKeywordFound);
    int keyword = KeywordOf(line);
    // The lower bound enforces the header's order: after the MAJOR value, for example, only
    // SINGLETONE, TONE1 or TONE2 is accepted.
    if (keyword < lowest || keyword == kNoKeyword)
        return Fail(kNotKeyword, line);
    mode_ = static_cast<Keyword>(keyword);
    return true;
}

// TEMPO, MAJOR and SINGLETONE are optional but must come in this order. On success the mode is
// kTone1 or kTone2, which ReadBody relies on to choose its first voice.
bool TSong::ReadHeader()
{
    std::string line;
    if (!NextCleanLine(line))
        return Fail(kNoKeywordFound);
    int keyword = KeywordOf(line);
    if (keyword == kTempo) {
        if (!NextCleanLine(line))
            return Fail(kNoKeywordFound);
        if (!AllDigits(line))
            return Fail(kBadTempo, line);
        WriteTempoIndex(line);
        if (!ReadModeLine(kMajor))
            return false;
    } else if (keyword == kNoKeyword) {
        return Fail(kNotKeyword, line);
    } else {
        mode_ = static_cast<Keyword>(keyword);
    }
    // MAJOR may have been the first keyword or have followed the tempo; both cases meet here. Its
    // value line must be read before the next keyword.
    if (mode_ == kMajor && !(ReadMajorValue() && ReadModeLine(kSingleTone)))
        return false;
    if (mode_ == kSingleTone) {
        singleVoice_ = true;
        if (!ReadModeLine(kTone1))
            return false;
    }
    return true;
}

bool TSong::ReadMajorValue()
{
    std::string line;
    if (!NextCleanLine(line))
        return Fail(kNoKeywordFound);
    for (int amount = 0; amount <= 12; ++amount) {
        // The text is compared, not a parsed number, so "03", "+3" and "-0" are refused. "-3"
        // gives an amount of 3 with down set.
        if (line == std::to_string(amount)) {
            transposition_ = {amount, false};
            return true;
        }
        if (amount > 0 && line == "-" + std::to_string(amount)) {
            transposition_ = {amount, true};
            return true;
        }
    }
    return Fail(kBadMajor, line);
}

// The chip's tempo is set apart from the melody data: the index goes to a
// file of its own.
void TSong::WriteTempoIndex(const std::string& digits)
{
    // More than 12 digits could overflow atoll, so a huge value stands in. Half the maximum leaves
    // room for the subtraction in TempoIndex.
    long long tempo = digits.size() > 12 ? LLONG_MAX / 2 : std::atoll(digits.c_str());
    platform::WriteFileAtomically(logFolder_ / "xxxTMP0.TMP", std::to_string(TempoIndex(tempo)));
}

bool TSong::ReadBody()
{
    int voice = mode_ == kTone2 ? 1 : 0;
    bool beatLineNext = false;
    size_t lineStart = 0;
    std::string raw;
    while (ReadLine(raw)) {
        auto clean = CleanScoreLine(raw);
        if (!clean)
            continue;
        const std::string& line = *clean;
        const char* other = voice == 0 ? "TONE2" : "TONE1";
        // This test must come before the character check, which would refuse the letters of the
        // keyword. A repeated keyword of the current voice does fail there.
        if (line.find(other) != std::string::npos) {
            // A change of voice is allowed only after a beat line; otherwise the notes just read
            // would be left without lengths.
            if (beatLineNext)
                return Fail(voice == 0 ? kToneOneIncomplete : kToneTwoIncomplete);
            voice = 1 - voice;
            // With a single voice, the other voice's keyword ends the melody and the rest of the
            // score is not read.
            if (singleVoice_)
                break;
            continue;
        }
        auto allowed = beatLineNext ? BeatLineCharacter : ToneLineCharacter;
        if (!std::all_of(line.begin(), line.end(), allowed))
            return Fail(kInvalidBuffer, line);
        std::optional<ScoreLineError> error;
        if (!beatLineNext) {
            // Remembers where this line's items begin, so that the beat line below gives lengths
            // to these and not to the voice's earlier ones.
            lineStart = voices_[voice].size();
            error = ParseToneLine(line, transposition_, rawWordForm_, voices_[voice]);
        } else {
            error = ParseBeatLine(line, voices_[voice], lineStart);
            complete_[voice] = !error;
        }
        if (error)
            return Fail(error->code, error->text);
        // Tone and beat lines take turns; blank and comment lines between them do not change whose
        // turn it is.
        beatLineNext = !beatLineNext;
    }
    // The score ended after a tone line.
    if (beatLineNext)
        return Fail(voice == 0 ? kToneOneIncomplete : kToneTwoIncomplete);

    float total1 = TotalBeats(voices_[0]);
    float total2 = TotalBeats(voices_[1]);
    // The silent voice gets rests for the length of the sung one, so both streams end together.
    // Without a finished pair of lines both voices stay empty and the output is end words only.
    if (singleVoice_) {
        if (complete_[0])
            FillWithRests(voices_[1], total1);
        else if (complete_[1])
            FillWithRests(voices_[0], total2);
        return true;
    }
    // Exact comparison works here: beats are multiples of 0.25, which floats add without rounding
    // at the lengths of a melody.
    if (total1 != total2)
        return Fail(kVoicesDiffer, Format("Beat length of tone1 ( %g ) and tone2 ( %g ) not equivalent !",
                                          double(total1), double(total2)));
    return true;
}

} // namespace vawen
