// The fixed special commands and the expression commands: both become
// kind-32 forms that the writer of kind-32 commands turns into code.
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

// Sub-codes of the kind-32 forms.
constexpr int kExpressionForm = 3;
constexpr int kPlainFixedForm = 4;
constexpr int kVariableFixedForm = 5;
constexpr int kValueFixedForm = 6;
constexpr int kEventFlagForm = 13;

// Types of the expression form.
constexpr int kPatternExpression = 1;
constexpr int kSwitchExpression = 7;
constexpr int kTriggerJumpExpression = 8;

// The byte that ends each operand of a pattern expression.
constexpr char kOperandEnd = '\x01';

// Answers the length of the form written, or 0 when the text is neither
// kind of command or after reporting an error.
int EncodeFixedOrExpressionCommand(int line, std::string_view text, std::string& code);
// Appends the expression form to `code` (which holds 32, 3); 1 or 0.
int ClassifyExpression(int line, std::string_view text, std::string& code);
// TRn?H:path and TRn?L:path: 1 with the form appended, 0 when not this
// form, -1 with the message left in the compile context's errorMessage.
int EncodeTriggerJump(std::string_view text, std::string& code);

} // namespace lubrik
