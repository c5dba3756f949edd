// How the device settings' Code_OverWrite value steers the check for code
// or data placed where something already lies (A0060, A0061).
#pragma once

namespace assembler {

struct OverwriteCheck {
    bool enabled = true;
    bool asWarning = false;
};

// From the protect word of the setting ("Enable" 0, "Disable" 1, "Once" 2,
// "Warning" 3): only "Enable", which allows overwriting, turns the check
// off; "Warning" reports overwrites as warnings; every other value reports
// them as errors.
OverwriteCheck OverwriteCheckFromProtectWord(int protectWord);

} // namespace assembler
