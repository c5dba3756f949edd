// TRn?H:path and TRn?L:path: one macro line that reads key n at its pin (or
// at its row and column of the scan matrix) and jumps to the path.
#pragma once

#include <string_view>

namespace lubrik {

class TextOutput;

// `data`: the key number n (1-based byte), the level (2 high, 1 low), the
// byte 1, the path name.
void EmitTriggerTestCode(std::string_view data, TextOutput& out);

} // namespace lubrik
