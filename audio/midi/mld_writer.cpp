/*
 * Writes the voices as .MLD text: a Channel and a Major section where the options call for them,
 * then a Tone section per written voice. Within it, tone names stand on one line and their lengths
 * on the line below, padded so that each pair shares a column. MldText and OutOfRangeNoteReport
 * use the same key shift and range test, so the report counts exactly the notes to which the score
 * gives no number.
 */
#include "midi/melody_score.h"

#include "melody/beat_values.h"
#include "messages/format.h"

namespace vawen {
namespace {

constexpr const char* kDegreeNames[12] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7"};
constexpr const char* kLetterNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// The first line pair of a voice holds 14 items, each later one 15.
constexpr size_t kFirstLineItems = 14;
constexpr size_t kLineItems = 15;

// The beat column of a length that is a beat value ("4.00 "), made once: a
// score repeats a few lengths many times. None for any other length.
const std::string* BeatValueText(double length)
{
    static const std::array<std::string, kBeatValues.size()> texts = [] {
        std::array<std::string, kBeatValues.size()> made;
        for (size_t i = 0; i < kBeatValues.size(); ++i)
            made[i] = Format("%4.2f ", kBeatValues[i]);
        return made;
    }();
    // Compared exactly: rests and split notes carry the table's own values.
    for (size_t i = 0; i < kBeatValues.size(); ++i)
        if (length == kBeatValues[i])
            return &texts[i];
    return nullptr;
}

bool HasNumberedName(int note)
{
    return note >= 49 && note <= 96;
}

std::string PaddedTo5(std::string name)
{
    name.resize(std::max<size_t>(name.size(), 5), ' ');
    return name;
}

// Collects the tone line and the beat line of one voice side by side and writes them as a pair
// when full. The item count is never reset, so each voice needs an object of its own.
class VoiceLines {
public:
    explicit VoiceLines(std::string& text) : text_(text) {}

    void Add(const std::string& tone, const std::string& beat)
    {
        tone_ += tone;
        beat_ += beat;
        ++items_;
        // Pairs are written after items 14, 29, 44 and so on; an instrument change that isn't
        // shown adds no text but counts as an item.
        if (items_ == kFirstLineItems || (items_ > kFirstLineItems && (items_ - kFirstLineItems) % kLineItems == 0))
            Flush();
    }
    void Flush()
    {
        // Keeps blank line pairs out of the score.
        if (tone_.empty() && beat_.empty())
            return;
        text_ += tone_ + "\n" + beat_ + "\n";
        tone_.clear();
        beat_.clear();
    }

private:
    std::string& text_;
    std::string tone_;
    std::string beat_;
    size_t items_ = 0;
};

} // namespace

std::string MldNoteName(int note)
{
    if (HasNumberedName(note)) {
        // Note 49 has step 1 and becomes L#1, note 60 has step 12 and becomes 1, note 96 has step
        // 48 and becomes HH1.
        int step = note - 48;
        const char* prefix = step < 12 ? "L" : step < 24 ? "" : step < 36 ? "M" : step < 48 ? "H" : "HH";
        return PaddedTo5(prefix + std::string(kDegreeNames[step % 12]));
    }
    // Note 48 becomes [C3].
    if (note >= 12 && note <= 107)
        return PaddedTo5("[" + std::string(kLetterNames[note % 12]) + std::to_string(note / 12 - 1) + "]");
    return "?????";
}

std::string MldText(const VoiceScores& voices, int key, const Zav2UviOptions& options,
                    std::vector<std::string>& messages)
{
    std::string text;
    if (options.voiceCount != 2)
        text += Format("\nChannel\n%d\n", options.voiceCount);
    if (!options.implicitKey)
        text += Format("\nMajor\n%d\n", key);
    // The key is either named in the Major section or added to the notes, never both.
    int shift = options.implicitKey ? key : 0;
    for (int voice = 0; voice < options.voiceCount; ++voice) {
        text += Format("\nTone%d\n", voice + 1);
        VoiceLines lines(text);
        for (const ScoreRecord& record : voices[voice]) {
            if (record.value < 0) {
                std::string instrument =
                    options.showInstrument ? Format("[INS=%d] ", -record.value - 1) : std::string();
                lines.Add(instrument, std::string(instrument.size(), ' '));
                continue;
            }
            std::string beat;
            if (const std::string* text = BeatValueText(record.length)) {
                beat = *text;
            } else {
                beat = Format("%.3f ", record.length);
                if (options.keepIllegalBeat)
                    messages.push_back(Format("ERROR: Invalid Beat:%f\n", record.length));
            }
            // A beat text wider than a tone name's five characters pushes the name right: 0.333
            // and its blank make six, so one blank goes in front.
            std::string tone(beat.size() > 5 ? beat.size() - 5 : 0, ' ');
            int note = record.value + shift;
            // Tested before the shift, which would turn a rest into a note number.
            if (record.value == 0) {
                tone += "0    ";
            } else if (HasNumberedName(note)) {
                tone += MldNoteName(note);
            } else {
                tone += MldNoteName(note) + " ";
                beat += " ";
                messages.push_back(Format("ERROR: Invalid Tone:%d,(49~96)\n", note));
            }
            lines.Add(tone, beat);
        }
        lines.Flush();
    }
    return text;
}

std::string OutOfRangeNoteReport(const VoiceScores& voices, int key, const Zav2UviOptions& options, int division)
{
    constexpr size_t kListed = 5;
    const int shift = options.implicitKey ? key : 0;
    size_t count = 0;
    std::string listed;
    for (int voice = 0; voice < options.voiceCount; ++voice) {
        for (const ScoreRecord& record : voices[voice]) {
            const int note = record.value + shift;
            if (record.value <= 0 || HasNumberedName(note))
                continue;
            // Counting goes on past the listed notes, as the message gives the total.
            if (++count <= kListed)
                listed += Format("\n  note %d in Tone%d: track %u, beat %.2f", note, voice + 1, record.track,
                                 static_cast<double>(record.time) / division);
        }
    }
    if (count == 0)
        return {};
    return Format("\n%zu note%s outside 49~96: the score names %s in brackets, which the melody translator refuses",
                  count, count == 1 ? "" : "s", count == 1 ? "it" : "them") +
           listed + (count > kListed ? "\n  ..." : "");
}

} // namespace vawen
