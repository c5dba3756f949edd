// The names the conversion dialogs show beside the one the user gives.
#pragma once

#include <string>

namespace vawen {

// The melody score the ZAV2UVI dialog shows for a MIDI path: the path with
// ".MLD" as the host's extension callback forms it; empty when the host gave
// no callback.
std::string MldNameFor(const std::string& midiPath);

// The Wave Split dialog's output names: "L" and "R" after the base name,
// folder and extension kept ("/x/VOICE.WAV" gives "/x/VOICEL.WAV").
struct WaveSplitNames {
    std::string left;
    std::string right;
};
WaveSplitNames WaveSplitNamesFor(const std::string& wavePath);

} // namespace vawen
