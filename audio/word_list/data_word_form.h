// How hexadecimal data words of word lists and melody scores are stored: as
// written, or, in the second build of the QXPCM module, with bits 4 to 9
// inverted.
#pragma once

namespace vawen {

enum class DataWordForm { AsWritten, BitsFourToNineInverted };

inline int ApplyDataWordForm(int value, DataWordForm form)
{
    return form == DataWordForm::BitsFourToNineInverted ? value ^ 0x3F0 : value;
}

} // namespace vawen
