// The entries that run vawen's command-style tools for the host: the MIDI to
// melody converter and the BIN splitter. Each tool's files (Error.Msg, the
// split log) go to the folder of the file it was given.
#pragma once

namespace vawen {

// Runs the converter on one MIDI file; what it says goes to the host's
// message file (word 6 of the host table), made anew.
void RunZav2Uvi(const char* midiPath);

// `epromType` 0, 1, 2, 3 splits into 1, 2, 4 or 8 Mbit parts; any other
// value runs nothing.
void RunBinSplit(const char* binPath, unsigned epromType);

} // namespace vawen
