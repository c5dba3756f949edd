// Switch commands M:[...] and X:[...]: their target lists, their code, and
// the small operand look-ups that the command encoders share.
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

class TextOutput;

// The byte that ends each encoded switch-list item.
constexpr char kSwitchItemEnd = '\x01';

struct SwitchCommandEntry {
    const char* prefix;
    int (*checkList)(std::string_view list, std::string& code);
    void (*emitCode)(std::string_view encoded, TextOutput& out);
};

// The switch-command table, closed by an entry with no prefix.
const SwitchCommandEntry* SwitchCommandTable();

// `list` starts at the '['. Appends "%X#name" and the item end byte for
// every item; 1, or -1 with errorMessage set.
int CheckSwitchList(std::string_view list, std::string& code);
// `encoded`: the switch variable, the item end byte, then the items.
void EmitSwitchCode(std::string_view encoded, TextOutput& out);

// 1-based position by exact name, 0 when none; a path found is remembered.
int FindPathIndex(std::string_view name);
int FindLabelIndex(std::string_view name);
// RAND0 or RAND1, alone or before an operator: appends "R"; 1 or 0.
int EncodeRandOperand(std::string_view text, std::string& code);
// The random operand name, "RAND" + the digit of the last RANDn operand.
std::string RandomOperandName();
int FindPlayKeyword(std::string_view word);

} // namespace lubrik
