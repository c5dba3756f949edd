// The EQU lines of the [CONFIGURE] settings in the .ASM header.
#pragma once

namespace lubrik {

class TextOutput;

// The pause-melody switch, debounce, the infrared speed (not for the families that have none) and
// the infrared mode.
void EmitConfigureEquates(TextOutput& out);

} // namespace lubrik
