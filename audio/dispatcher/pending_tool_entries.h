// The tool entries whose tools are not part of this build: the MIDI to
// melody converter and the three conversion dialogs. Each says so to the
// host and answers as a cancelled dialog does.
#pragma once

namespace vawen {

void RunZav2Uvi(const char* midiPath);
int ShowBinSplitDialog();
int ShowWaveSplitDialog();
const char* ShowZav2UviDialog();

} // namespace vawen
