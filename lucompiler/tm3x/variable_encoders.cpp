// The family's own encoders of the commands on memory variables: Mi=a op b,
// Mi?v:target, Mi:[...] and .INV.Mi (kinds 3, 4, 10 and 17).
#include "commands/encoded_command.h"
#include "commands/target_lists.h"
#include "tm3x/target_list.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {
namespace {

struct Operator {
    std::string_view written;
    std::string_view stored;
};

// The first of these that the right side holds is its operator.
constexpr Operator kOperators[] = {{"+", "+"}, {".AND.", "AND"}, {".XOR.", "XOR"}, {".OR.", "OR"}};

} // namespace

// A negative result from ParseNumber falls outside 0 to 15, so text that gives one is refused.
bool Tm3xGenerator::IsVariableOrNibble(std::string_view text) const
{
    if (IsMemoryVariable(text))
        return true;
    const int number = ParseNumber(text);
    return number >= 0 && number <= 15;
}

// Encodes an assignment as four fields joined by "@": "M1=M2.AND.5" becomes "M1@M2@5@AND", and
// "M1=7" becomes "M1@7@@". EmitVariableAssign reads the fields back in this order. Text of another
// shape returns 0 with no message from here.
int Tm3xGenerator::EncodeVariableLogic(int, std::string_view text, std::string& code)
{
    const size_t equals = text.find('=');
    if (!StartsWith(text, "M") || equals == std::string_view::npos)
        return 0;
    const std::string_view destination = text.substr(0, equals);
    if (!IsMemoryVariable(destination))
        return 0;
    std::string_view first = text.substr(equals + 1);
    std::string_view second;
    std::string_view operation;
    // The order of the list decides, not the place in the text: a "+" anywhere on the right side
    // is taken before a ".AND." that stands further left.
    for (const Operator& candidate : kOperators) {
        const size_t at = first.find(candidate.written);
        if (at == std::string_view::npos)
            continue;
        second = first.substr(at + candidate.written.size());
        first = first.substr(0, at);
        operation = candidate.stored;
        break;
    }
    if (!IsVariableOrNibble(first))
        return 0;
    // Without an operator, second stays empty and must not be tested as an operand.
    if (!operation.empty()) {
        if (!IsVariableOrNibble(second))
            return 0;
        // EmitVariableAssign turns an addition into a fixed number of increments, so one side must
        // be a number known while compiling. The logic operators have no such need and take two
        // variables.
        if (operation == "+" && IsMemoryVariable(first) && IsMemoryVariable(second))
            return 0;
    }
    std::string operand(destination);
    operand.append("@").append(first).append("@").append(second).append("@").append(operation);
    return Accept(code, CountedForm(3, operand));
}

// Encodes "M1?5:target" as "M1@5@" followed by whatever AppendTarget adds for the target.
// EmitVariableTest reads the same three fields.
int Tm3xGenerator::EncodeVariableJump(int, std::string_view text, std::string& code)
{
    const size_t question = text.find('?');
    if (!StartsWith(text, "M") || question == std::string_view::npos)
        return 0;
    const std::string_view variable = text.substr(0, question);
    // The search starts behind the "?", so the value is exactly the text between the two marks.
    const size_t colon = text.find(':', question + 1);
    if (!IsMemoryVariable(variable) || colon == std::string_view::npos)
        return 0;
    const std::string_view value = text.substr(question + 1, colon - question - 1);
    if (!IsVariableOrNibble(value))
        return 0;
    std::string operand(variable);
    operand.append("@").append(value).append("@");
    if (!AppendTarget(text.substr(colon + 1), operand))
        return 0;
    return Accept(code, CountedForm(4, operand));
}

// The operand is the variable, an "@" and the list that AppendTargetList adds. EmitVariableSwitch
// cuts off the variable and hands the remainder to EmitSwitch as counted references.
int Tm3xGenerator::EncodeVariableSwitch(int line, std::string_view text, std::string& code)
{
    const size_t colon = text.find(':');
    if (!StartsWith(text, "M") || colon == std::string_view::npos)
        return 0;
    const std::string_view variable = text.substr(0, colon);
    if (!IsMemoryVariable(variable))
        return 0;
    std::string operand = std::string(variable) + '@';
    const std::optional<size_t> count = AppendTargetList(text.substr(colon + 1), operand);
    // The count is read only if the list was accepted. A list that is too long has already been
    // reported by TargetCountFits.
    if (!count || !TargetCountFits(line, *count))
        return 0;
    return Accept(code, CountedForm(10, operand));
}

// Once the prefix matches, a wrong operand is reported here, unlike in the assignment and jump
// encoders, which just return 0. The variable is the whole operand, with no "@" behind it.
int Tm3xGenerator::EncodeInvert(int line, std::string_view text, std::string& code)
{
    constexpr std::string_view kPrefix = ".INV.";
    if (!StartsWith(text, kPrefix))
        return 0;
    const std::string_view variable = text.substr(kPrefix.size());
    if (!IsMemoryVariable(variable)) {
        ReportError(line, "error LU0096: error - \"" + std::string(variable) + "\" must be a memory variable.");
        return 0;
    }
    return Accept(code, CountedForm(17, variable));
}

// Reports the error itself, so a caller only has to give up when this returns false.
bool Tm3xGenerator::TargetCountFits(int line, size_t count)
{
    if (count <= kMaxSwitchTargets)
        return true;
    ReportError(line, "error LU0095: error - command \"randn:[path1 path2...]\" supports 17 paths at most.");
    return false;
}

} // namespace lubrik
