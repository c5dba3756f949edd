// The text of a melody score (.MLD): line cleaning, and the parsing of tone
// lines (notes in numbered notation with raw words in brackets) and of the
// beat lines beneath them.
#pragma once

#include "melody/melody_note.h"
#include "word_list/data_word_form.h"

#include <optional>
#include <string>
#include <vector>

namespace vawen {

// Cuts the comment from ';', turns white space into blanks and letters to
// upper case, drops trailing blanks. Nothing when no text is left. Leading
// blanks stay: a keyword must begin in the first column.
std::optional<std::string> CleanScoreLine(const std::string& line);

// A failure of a score line: the translator's message code and the text it
// names (the line or the token).
struct ScoreLineError {
    int code;
    std::string text;
};

struct Transposition {
    int amount = 0; // semitones, 0..12
    bool down = false;
};

// Appends the items of a tone line to `voice`.
std::optional<ScoreLineError> ParseToneLine(const std::string& line, const Transposition& transposition,
                                            DataWordForm rawWordForm, std::vector<MelodyNote>& voice);

// Gives the items of `voice` from `first` on their beats.
std::optional<ScoreLineError> ParseBeatLine(const std::string& line, std::vector<MelodyNote>& voice, size_t first);

} // namespace vawen
