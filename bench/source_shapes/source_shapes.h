// Twin sources of the shapes the assembler benchmarks assemble, each as
// files to write (the first is the one to assemble):
// - "plain": per block of ten lines an equate, two labels, a forward jump,
//   a macro call and plain instructions, and every eighth block a 16-word
//   aligned table of data; one file (DEMO16 device).
// - "macros": a main file that defines macros (with LOCAL labels and
//   IF/ELSEIF on their parameters, calling each other) and includes twelve
//   files of blocks: equates, a skipped IFDEF section, a macro call, and a
//   table of equates with an IFNDEF guard (TQ40K device).
// - "jumps": per block of ten lines an equate, two labels and plain
//   instructions around a forward conditional branch; one file (DEMO16
//   device).
// - "wren9": the blocks of "jumps" with a forward FAR jump in place of the
//   branch, for WREN9, a user's chip whose FAR holds an 18-bit code address
//   across the two words of a 20-bit encoding.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// The device sections the ambrel sources name (a DEMO16 chip with the
// largest code area, a TQ40K chip, and a WREN9 chip as large), for the
// program folder's device settings.
extern const char* const kShapeDevices;
// The chip description WREN9.SYM: the demo chip's, `demoChip` (DEMO16.SYM),
// with the FAR jump added.
std::string Wren9ChipDescription(std::string_view demoChip);

using NamedText = std::pair<std::string, std::string>; // file name, contents

struct SourceShape {
    std::string name;
    std::vector<NamedText> ambrel; // assembled by "ambrel FIRST -a"
    std::vector<NamedText> gnuAs;  // x86-64, assembled by "as --64 FIRST"
};

SourceShape PlainShape(int lines);
SourceShape MacroShape(int lines);
SourceShape JumpsShape(int lines);
SourceShape Wren9Shape(int lines);

} // namespace bench
