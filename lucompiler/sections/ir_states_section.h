// [IR_STATES]: which path an infrared code starts.
#pragma once

#include <string_view>

namespace lubrik {

class TextOutput;

void ResetIrStates();
// One IRIN[#code]:pathname line; errors go to the current line.
void ParseIrStateLine(std::string_view token);
// Every defined code must name a path of [PATHS] (any case).
void CheckIrStates();
// The receive jump table, for IRSET=RECEIVE or BIDIRECTION only.
void EmitIrReceiveTable(TextOutput& output);

} // namespace lubrik
