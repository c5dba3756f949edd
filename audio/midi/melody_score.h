// The melody score that the MIDI converter builds: per voice, notes, rests
// and instrument changes with their lengths in beats, and the .MLD text
// written from it. Problems that don't stop the conversion are collected as
// message lines.
#pragma once

#include "midi/midi_file_reader.h"
#include "midi/zav2uvi_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vawen {

struct ScoreRecord {
    int value;     // a note 1..127, 0 for a rest, -(program + 1) for an instrument change
    double length; // beats
    uint16_t track = 0; // a note's: the track of its note-on
    uint32_t time = 0;  // a note's: the tick it begins
};

using VoiceScores = std::array<std::vector<ScoreRecord>, 16>;

// Each voice is monophonic (a new note ends the one that sounds); lengths
// that are no beat value are split into a note and rests, and every voice
// is filled with rests to the length of the longest.
VoiceScores BuildVoiceScores(const MidiSong& song, const Zav2UviOptions& options, std::vector<std::string>& messages);

std::string MldText(const VoiceScores& voices, int key, const Zav2UviOptions& options,
                    std::vector<std::string>& messages);

// The five-character name of a MIDI note in a score line.
std::string MldNoteName(int note);

// The notes of the written voices that fall outside the melody player's
// range (49 to 96, after the implicit key shift): the score can only name
// them in brackets, which the melody translator refuses. Empty when none;
// else how many, and the first few with their track and beat.
std::string OutOfRangeNoteReport(const VoiceScores& voices, int key, const Zav2UviOptions& options, int division);

} // namespace vawen
