// Twin sources of two shapes for the assembler comparison, each as files
// to write (the first is the one to assemble):
// - "plain": per block of ten lines an equate, two labels, a forward jump,
//   a macro call and plain instructions, and every eighth block a 16-word
//   aligned table of data; one file (DEMO16 device).
// - "macros": a main file that defines macros (with LOCAL labels and
//   IF/ELSEIF on their parameters, calling each other) and includes twelve
//   files of blocks: equates, a skipped IFDEF section, a macro call, and a
//   table of equates with an IFNDEF guard (TQ40K device).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

// The device sections the ambrel sources name (a DEMO16 chip with the
// largest code area, and a TQ40K chip), for the program folder's device
// settings.
extern const char* const kShapeDevices;

using NamedText = std::pair<std::string, std::string>; // file name, contents

struct SourceShape {
    std::string name;
    std::vector<NamedText> ambrel; // assembled by "ambrel FIRST -a"
    std::vector<NamedText> gnuAs;  // x86-64, assembled by "as --64 FIRST"
};

SourceShape PlainShape(int lines);
SourceShape MacroShape(int lines);

} // namespace bench
