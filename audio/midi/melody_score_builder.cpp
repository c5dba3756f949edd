/*
 * Turns the merged events of a song into the records of each voice. Every voice has a boundary,
 * the tick up to which its score is written; an accepted event writes the stretch since then as a
 * note or as rests and moves the boundary to its own time. Finish closes the notes that still
 * sound and fills the shorter voices. The events must come in time order, and Finish last.
 */
#include "midi/melody_score.h"

#include "melody/beat_values.h"
#include "messages/format.h"

#include <algorithm>

namespace vawen {
namespace {

class ScoreBuilder {
public:
    ScoreBuilder(const Zav2UviOptions& options, int division, std::vector<std::string>& messages)
        : options_(options), division_(division), messages_(messages) {}

    void Take(const MidiEvent& event)
    {
        int voice = VoiceOf(event.channel);
        if (voice < 0)
            return;
        State& state = states_[voice];
        // Unsigned, so an event earlier than the boundary would wrap to a huge length; the sorted
        // events prevent that.
        uint32_t gap = event.time - state.boundary;
        double length = static_cast<double>(gap) / division_;
        switch (event.kind) {
        case MidiEvent::NoteOn:
            if (gap != 0) {
                if (state.sounding)
                    Note(voice, state, length);
                else
                    Rests(voice, length);
            } else if (state.sounding) {
                // Two note-ons at one tick: the later note replaces the earlier, which leaves no
                // record.
                messages_.push_back(Format("Warning: Ch=%d Beat=0\n", voice));
            }
            state.boundary = event.time;
            state.sounding = event.data;
            state.track = event.track;
            break;
        case MidiEvent::NoteOff:
            // The note-off of a note that a newer one has already ended must not cut the newer one
            // short.
            if (event.data != state.sounding || !state.sounding)
                break;
            if (gap != 0)
                Note(voice, state, length);
            state.boundary = event.time;
            state.sounding = 0;
            break;
        case MidiEvent::ProgramChange:
            // The change is dropped and the boundary stays, so the sounding note keeps its full
            // length.
            if (state.sounding) {
                messages_.push_back("Warning:Change Instrument when NOTE-ON\n");
                break;
            }
            if (gap != 0)
                Rests(voice, length);
            // Program 0 becomes -1, since 0 stands for a rest.
            Add(voice, {-(event.data + 1), 0.0});
            state.boundary = event.time;
            break;
        }
    }

    VoiceScores Finish(uint32_t lastTime)
    {
        for (int voice = 0; voice < 16; ++voice) {
            State& state = states_[voice];
            // A note still sounding lasts to the last event; one that began
            // there has no length and is dropped like any note of no length.
            if (state.sounding && lastTime != state.boundary)
                Note(voice, state, static_cast<double>(lastTime - state.boundary) / division_);
        }
        double longest = *std::max_element(totals_.begin(), totals_.end());
        for (int voice = 0; voice < 16; ++voice)
            if (totals_[voice] < longest)
                Rests(voice, longest - totals_[voice]);
        return std::move(voices_);
    }

private:
    struct State {
        int sounding = 0;
        uint16_t track = 0; // of the sounding note
        uint32_t boundary = 0;
    };

    // The first voice assigned to the channel gets the event; -1 if there is none.
    int VoiceOf(int channel) const
    {
        for (int voice = 0; voice < 16; ++voice)
            if (options_.voiceChannel[voice] == channel)
                return voice;
        return -1;
    }

    void Add(int voice, ScoreRecord record)
    {
        voices_[voice].push_back(record);
        totals_[voice] += record.length;
    }

    // The sounding note of `state` from its boundary on.
    void Note(int voice, const State& state, double length)
    {
        auto note = [&](double beats) { return ScoreRecord{state.sounding, beats, state.track, state.boundary}; };
        if (IsBeatValue(length)) {
            Add(voice, note(length));
            return;
        }
        if (options_.keepIllegalBeat) {
            Add(voice, note(length));
            messages_.push_back(Format("ERROR: Invalid Beat:%f\n", length));
            return;
        }
        // The first table value below the length becomes the note and rests take up the remainder;
        // a length below the whole table stays as it is.
        auto below = std::find_if(kBeatValues.begin(), kBeatValues.end(), [&](double v) { return v < length; });
        if (below == kBeatValues.end()) {
            Add(voice, note(length));
            return;
        }
        Add(voice, note(*below));
        Rests(voice, length - *below);
    }

    void Rests(int voice, double length)
    {
        for (double value : kBeatValues) {
            // A length of 9 at the table value 4 gives two rests and leaves 1 for the values after
            // it.
            const int count = static_cast<int>(length / value);
            if (count > 0)
                voices_[voice].insert(voices_[voice].end(), size_t(count), ScoreRecord{0, value});
            // Summed one rest at a time, as each later length is measured against it.
            for (int n = 0; n < count; ++n)
                totals_[voice] += value;
            length -= count * value;
        }
        // What no table value fits is reported and left out of the voice.
        if (length != 0.0)
            messages_.push_back(Format("ERROR: Invalid Beat:%f\n", length));
    }

    const Zav2UviOptions& options_;
    int division_;
    std::vector<std::string>& messages_;
    std::array<State, 16> states_{};
    std::array<double, 16> totals_{};
    VoiceScores voices_;
};

} // namespace

VoiceScores BuildVoiceScores(const MidiSong& song, const Zav2UviOptions& options, std::vector<std::string>& messages)
{
    ScoreBuilder builder(options, song.division, messages);
    for (const MidiEvent& event : song.events)
        builder.Take(event);
    // The last event of any channel sets the end, also one that no voice plays.
    return builder.Finish(song.events.empty() ? 0 : song.events.back().time);
}

} // namespace vawen
