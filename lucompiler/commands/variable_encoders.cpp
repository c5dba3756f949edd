// Commands on memory variables: assignment and logic (Mi=a op b), test
// and jump (Mi?v:target), switch (Mi:[...]) and inversion (.INV.Mi).
#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "commands/target_lists.h"
#include "compiler/compile_context.h"
#include "reader/number_parsers.h"

namespace lubrik {
namespace {

// A memory variable, or a Lu number from 0 to `maxNumber`.
bool IsVariableOrNumber(std::string_view text, int maxNumber = 15)
{
    // Variables pass first, so maxNumber limits only literals; a negative parse result is refused.
    if (IsVariableName(text))
        return true;
    int number = ParseNumberLiteral(text);
    return number >= 0 && number <= maxNumber;
}

struct Operator {
    std::string_view text; // as written between the operands
    std::string_view name; // as stored
};

// Searched in this order: an operator listed earlier wins even if another stands further left in
// the value.
constexpr Operator kOperators[] = {{"+", "+"}, {".AND.", "AND"}, {".XOR.", "XOR"}, {".OR.", "OR"}};

} // namespace

// Stores four fields parted by '@': target, first operand, second operand, operator name.
// "M1=M2.AND.M3" becomes "M1@M2@M3@AND". The operand is built in a local string and code is handed
// only to Accept, so a mismatch returns 0 with code untouched.
int EncodeVariableLogicCommand(int, std::string_view text, std::string& code)
{
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return 0;
    std::string_view target = text.substr(0, equals);
    std::string_view value = text.substr(equals + 1);
    if (!IsVariableName(target))
        return 0;

    std::string operand = std::string(target) + '@';
    for (const Operator& op : kOperators) {
        size_t at = value.find(op.text);
        if (at == std::string_view::npos)
            continue;
        std::string_view first = value.substr(0, at);
        std::string_view second = value.substr(at + op.text.size());
        if (!IsVariableOrNumber(first) || !IsVariableOrNumber(second))
            return 0;
        // A sum needs at least one number; the logic operators also take two variables.
        if (op.name == "+" && IsVariableName(first) && IsVariableName(second))
            return 0;
        operand.append(first).append("@").append(second).append("@").append(op.name);
        return Accept(code, CountedForm(3, operand));
    }
    // A single bit takes only 0 or 1.
    const bool bitTarget = target.find('(') != std::string_view::npos;
    if (!IsVariableOrNumber(value, bitTarget ? 1 : 15))
        return 0;
    // A plain assignment keeps the four-field shape with the last two empty: "M1=M2" becomes
    // "M1@M2@@".
    return Accept(code, CountedForm(3, operand.append(value).append("@@")));
}

// Turns "M1?M2:P" into "M1@M2@" followed by the code of P. The colon is sought only behind the
// '?', so the value between them is what gets compared.
int EncodeVariableJumpCommand(int, std::string_view text, std::string& code)
{
    size_t question = text.find('?');
    if (question == std::string_view::npos || !IsVariableName(text.substr(0, question)))
        return 0;
    size_t colon = text.find(':', question + 1);
    if (colon == std::string_view::npos)
        return 0;
    std::string_view value = text.substr(question + 1, colon - question - 1);
    if (!IsVariableOrNumber(value))
        return 0;
    std::string operand(text.substr(0, colon));
    // The copy ends before the colon, so the '?' lies inside it at the same index and can be
    // overwritten in place.
    operand[question] = '@';
    operand += '@';
    if (!AppendNameCode(text.substr(colon + 1), operand))
        return 0;
    return Accept(code, CountedForm(4, operand));
}

// Reuses the colon's place for the '@' behind the variable, then lets the target list append
// itself: "M1:[A/B]" becomes "M1@", the count byte 2, and each target's code with its '@'.
int EncodeVariableSwitchCommand(int line, std::string_view text, std::string& code)
{
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || !IsVariableName(text.substr(0, colon)))
        return 0;
    std::string operand(text.substr(0, colon + 1));
    operand.back() = '@';
    if (!AppendListedTargets(line, text, text.substr(colon + 1), operand))
        return 0;
    return Accept(code, CountedForm(10, operand));
}

int EncodeInvertCommand(int line, std::string_view text, std::string& code)
{
    constexpr std::string_view kPrefix = ".INV.";
    if (!StartsWith(text, kPrefix))
        return 0;
    std::string_view operand = text.substr(kPrefix.size());
    // .INV.Xi is a command of its own.
    if (!operand.empty() && operand[0] == 'X')
        return 0;
    // The prefix alone settles which command this is, so a wrong operand is reported here, where
    // the encoders above return a silent 0 for a bad variable.
    if (!IsVariableName(operand)) {
        ReportCompileError(line, "error LU0096: \"" + std::string(operand) + "\" must be Xi or Mi.");
        return 0;
    }
    return Accept(code, CountedForm(17, operand));
}

} // namespace lubrik
