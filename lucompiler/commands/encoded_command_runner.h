// Writes the code of the kind-32 special commands: EventFlag, the fixed
// commands and the expression forms (patterns, switch lists, trigger jumps).
#pragma once

#include <string_view>

namespace lubrik {

class TextOutput;

// The whole encoded command (32, sub-code, data). Unknown sub-codes and
// types write nothing.
void RunEncodedCommand(std::string_view encoded, TextOutput& out);
void EmitPatternCode(std::string_view data, TextOutput& out);   // data: type, ...
void EmitEventFlagCode(std::string_view data, TextOutput& out); // data: 1 EFLAG=0, 2 EFLAG=1

void EmitTempoCode(int tempo, TextOutput& out);
void EmitIrOutHighCode(int variable, TextOutput& out);
void EmitIrOutLowCode(int variable, TextOutput& out);
void EmitIrOutCode(int value, TextOutput& out);
void EmitIrOutXCode(int variable, TextOutput& out);

} // namespace lubrik
