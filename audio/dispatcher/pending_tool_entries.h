// The three conversion dialogs, which come with the host's windows: until
// then each says it is not part of this build and answers as a cancelled
// dialog does.
#pragma once

namespace vawen {

int ShowBinSplitDialog(char* binPath);
int ShowWaveSplitDialog();
const char* ShowZav2UviDialog();

} // namespace vawen
