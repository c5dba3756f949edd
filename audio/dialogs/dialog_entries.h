// The entries of the three conversion dialogs that the handshake hands to
// the host: each shows its dialog and answers what the host table says.
#pragma once

namespace vawen {

// The chosen MIDI path in a library buffer that the next call overwrites;
// null on Cancel and for a path too long for the buffer (never cut).
const char* ShowZav2UviDialog();

// On OK runs the BIN splitter and writes the split image's absolute path
// into `binPath` (WAVE_HOST_PATH_BUFFER_SIZE bytes): its log lies beside it.
// 1 for OK; 2 for Cancel and for a path too long for the host's buffer, with
// nothing run or written.
int ShowBinSplitDialog(char* binPath);

// The dialog's result, 1 or 2.
int ShowWaveSplitDialog();

} // namespace vawen
