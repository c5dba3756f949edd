// The name look-ups that the command encoders share; all read the lists of
// the current compiler and compare names with case.
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

// Decimal text without leading zeros.
std::string FormatDecimal(int value);
// M + one or two digits below the model's variable count, optionally (b) with b 0 to 3.
bool IsVariableName(std::string_view text);
// P + a digit of a port in the model's port mask, optionally .b with b 0 to 3.
bool IsPortName(std::string_view text, bool allowBit = true);

// -1 for an empty name or X, 0 when no path has the name, else its number.
int LookupPathIndex(std::string_view name);
int FindOutputStateIndex(std::string_view name);
int FindMacroStateIndex(std::string_view name);
int FindSdFileIndex(std::string_view name);
int LookupLabelIndex(std::string_view name);
bool IsInputStateName(std::string_view name);
bool IsAsmMacroName(std::string_view name);
// The name is the text of one of the [INPUT_STATES] trigger entries.
bool IsTriggerName(std::string_view name);
// The number kept with that key in the background-state list, 0 when none.
int FindBackgroundStateNumber(std::string_view key);

// The file name of a voice file given by name or as #n; false when there is
// none (#n out of range also reports LU0006).
bool LookupVoiceFile(std::string_view name, std::string& file);

// A kind letter and its number (a 1-based position), appended in place:
// no texts to join.
void AppendNumberedCode(std::string& code, char kind, int number);
// Appends P, O or L and the 1-based position of a path, output state or
// label; false, and the code as it was, for a name of none.
bool AppendNameCode(std::string_view name, std::string& code);
// The same, with "P/" for X.
bool AppendTargetCode(std::string_view name, std::string& code);
// The name that a target code designates; `name` views the compiler's own
// text, no copy.
bool TargetCodeToName(std::string_view code, std::string_view& name);

} // namespace lubrik
