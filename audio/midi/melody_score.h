// The melody score that the MIDI converter builds: per voice, notes, rests
// and instrument changes with their lengths in beats, and the .MLD text
// written from it. Problems that don't stop the conversion are collected as
// message lines.
#pragma once

#include "midi/midi_file_reader.h"
#include "midi/zav2uvi_options.h"

#include <array>
#include <string>
#include <vector>

namespace vawen {

struct ScoreRecord {
    int value;     // a note 1..127, 0 for a rest, -(program + 1) for an instrument change
    double length; // beats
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

} // namespace vawen
