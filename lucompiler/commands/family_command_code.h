// The code of the voice families' kind-32 special commands.
#pragma once

#include <string_view>

namespace lubrik {

class TextOutput;

// DA, PWM, PAUSEMLD and CONTIMLD as EncodeMelodyControlCommand wrote them;
// any other sub-code names a host macro, whose body the host writes.
void EmitSpecialCommandCode(std::string_view encoded, TextOutput& out);

} // namespace lubrik
