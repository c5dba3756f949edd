// The state that the path checks and the command encoders share.
#pragma once

namespace lubrik {

// Clears it at the start of a compile, right after the compiler's reset.
void ResetCommandState();

} // namespace lubrik
