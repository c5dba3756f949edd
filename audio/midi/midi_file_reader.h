// Reads a standard MIDI file (format 0 or 1, ticks per quarter note) into
// the note-on, note-off and program-change events of all its tracks, their
// times quantised to a grid of sixteenth notes and merged in time order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vawen {

struct MidiEvent {
    enum Kind : uint8_t { NoteOff = 0x80, NoteOn = 0x90, ProgramChange = 0xC0 };
    uint32_t time; // ticks, on the grid
    uint8_t channel;
    Kind kind;
    uint8_t data; // note or program number
    uint16_t track = 0; // from 1, in the order of the file
};

struct MidiSong {
    int division = 0; // ticks per quarter note
    int key = 0;      // sharps (above 0) or flats (below 0) of the last key signature
    std::vector<MidiEvent> events;
};

// The longest score the converter makes, in beats: far beyond any melody,
// and small enough that the rests of a file with a huge pause fit in memory.
inline constexpr uint32_t kMaxScoreBeats = 65536;

// `keepHalfStep` leaves a time that lies exactly half-way between two grid
// points where it is. The error text of a file that can't be read, or of
// one with an event after kMaxScoreBeats.
std::variant<MidiSong, std::string> ReadMidiFile(std::string_view bytes, bool keepHalfStep);

// A time moved to the nearest point of the grid `step`; half-way goes up
// unless `keepHalfStep`.
uint32_t QuantiseMidiTime(uint32_t time, uint32_t step, bool keepHalfStep);

} // namespace vawen
