// The instruction matcher: walks the chip's syntax trie over the operands of
// a statement, all alternatives side by side, and emits the encoded words of
// the first alternative that reaches the end of the statement. Also the
// chip set-up that the CHIP statement runs (instruction set, chip names).
#pragma once

#include "assembler/chip_config.h"

#include <cstdint>

namespace assembler {

struct AsmState;

// A statement whose first token is a chip instruction name (token class 19,
// state.syntax.scanner.currentSymbol its kind-19 symbol). The current token
// is the name; on return the words are emitted and the current token is the
// end of the line. No matching alternative ends the statement with A0012.
void MatchInstruction(AsmState& state);

// A statement that begins with an operator or punctuation character (token
// classes 1 and 2 other than the line and input ends): start node from the
// chip's per-character table. No entry: A0012.
void MatchOperatorStatement(AsmState& state);

// A statement that begins with a data variable (token classes 68 and 98):
// start node from entry 1 of the chip's data-class table. Typed operands
// (classes 87-91) have no entry until types carry their size codes: A0012.
void MatchTypedStatement(AsmState& state);

// The chip set-up the CHIP statement passes to ConfigureChip: compiles or
// loads the instruction set of the device's CPU_TYPE into
// state.instructionSet, enters the chip's names as kind-19 symbols and
// installs the operand readers, suffixes and relative bias of the chip.
ChipSetup& DefaultChipSetup();

} // namespace assembler
