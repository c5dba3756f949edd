// Twin sources of one shape for the assembler comparison: per block of ten
// lines an equate, two labels, a forward jump, a macro call and plain
// instructions, and every eighth block a 16-word aligned table of data.
#pragma once

#include <string>

namespace bench {

// The device section the ambrel source names (a DEMO16 chip with the
// largest code area), for the program folder's device settings.
extern const char* const kShapeDevice;

std::string AmbrelShapeSource(int lines);
std::string GnuAsShapeSource(int lines); // x86-64, for "as --64"

} // namespace bench
