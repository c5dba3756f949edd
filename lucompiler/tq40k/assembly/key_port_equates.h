// The EQU lines that tell the code template which pins carry scan lines and
// which carry direct keys.
#pragma once

#include <cstdint>

namespace lubrik {

class TextOutput;

// Left in the .ASM for a SCAN=/DIRECT= pair no writer can place; the
// assembler then stops on that line.
inline constexpr const char* kInvalidKeyCombination = "Invalid number of direct/scan in [KEY] session\n";

// MRXB/MRX and the numbered forms of large matrices. With both SCAN= and
// DIRECT= given, the key count becomes their sum.
void EmitMatrixEquates(TextOutput& out);
// Mixed keys on the larger devices: a pin chain over P2, P3, P6.
void EmitKeyPortsP2P3P6(TextOutput& out);
// Mixed keys on the 8-pin devices: a pin chain on P3.
void EmitKeyPortsP3(TextOutput& out);
// Direct keys: `keyCount` pins from the start of the ports named by
// `portDigits` (one port number a nibble, first port lowest).
void EmitKeyPortsByCount(TextOutput& out, int keyCount, uint32_t portDigits);
// Scan keys: every port that the model has, without direct keys.
void EmitKeyPortsZero(TextOutput& out, uint32_t portDigits);
// The key part of the .ASM header, chosen by the key type.
void EmitKeyEquates(TextOutput& out);

} // namespace lubrik
