// The control ids of the conversion dialogs; each widget carries its id as
// its objectName.
#pragma once

namespace vawen {

enum ConversionControlId : int {
    IDC_CANCEL = 2,
    IDC_FILE_PATH = 1004,  // Split .BIN: the image; Wave Split: the wave
    IDC_LEFT_NAME = 1005,  // Wave Split
    IDC_RIGHT_NAME = 1006, // Wave Split
    IDC_EPROM_1M = 1068,   // Split .BIN: the first of four radio buttons, 1M 2M 4M 8M
    IDC_TWO_CHANNELS = 1098,
    IDC_FOUR_CHANNELS = 1099,
    IDC_MLD_NAME = 1284,
    IDC_OK = 1400,
    IDC_MIDI_PATH = 1428,
    IDC_BROWSE = 1451,
};

} // namespace vawen
