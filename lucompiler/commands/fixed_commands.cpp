// The fixed special commands; what is none of them is tried as an expression.
#include "commands/fixed_commands.h"

#include "commands/encoded_command.h"
#include "commands/fixed_command_table.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/no_case.h"
#include "reader/number_parsers.h"

namespace lubrik {
namespace {

constexpr int kDaPinCount = 16;

// Either the device name, in any case, or the pin count is enough.
bool DeviceSupportsDa()
{
    const CompileContext& context = Context();
    return platform::EqualsNoCase(context.currentCompiler->DeviceName(), "TQ40031") ||
           context.model.ioPinCount == kDaPinCount;
}

bool IsDecimal(std::string_view text)
{
    // Nine digits stay below the limit of a 32-bit long, so the std::stol that follows cannot
    // throw for range.
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// 0 when the text is not the row's command; -1 after an error; else the length.
int EncodeFixedRow(int line, int row, const FixedCommandRow& entry, std::string_view text, std::string& code)
{
    using Form = FixedCommandRow::Form;
    const std::string_view name = entry.name;
    // Most texts tried are none of these: the first byte tells (no name is empty).
    if (text.empty() || text[0] != name[0])
        return 0;
    if (entry.form == Form::Plain) {
        // A plain command must match as a whole; the other forms need only the name in front and
        // read the rest as a value.
        if (text != name)
            return 0;
        if (name == "DA" && !DeviceSupportsDa()) {
            ReportCompileError(line, "error LU0117: Current chip does not support \"" + std::string(text) + "\".");
            return -1;
        }
        return Accept(code, {Byte(32), Byte(kPlainFixedForm), Byte(row), kNoOperand});
    }
    if (!StartsWith(text, name))
        return 0;
    std::string_view rest = text.substr(name.size());

    if (entry.form == Form::Value14) {
        // A tempo of 0 or none is no tempo command (it would divide by zero).
        if (name == "TEMPO=" && rest.find_first_not_of('0') == std::string_view::npos)
            return 0;
        int value = ParseLuNumber(rest, '\0', entry.name.data(), {entry.minimum, entry.maximum});
        // The parser leaves its message in the context, and it is reported here with the line.
        if (value < 0) {
            ReportCompileError(line, Context().errorMessage);
            return -1;
        }
        // The value is split into seven-bit halves, each shifted up by one with the lowest bit
        // set, so neither byte can be zero. 1000 is 7 * 128 + 104 and gives 209 (104 * 2 + 1) and
        // 15 (7 * 2 + 1).
        return Accept(code, {Byte(32), Byte(kValueFixedForm), Byte(row), Byte((value * 2 + 1) % 256),
                             Byte(((value / 64) | 1) % 256), kNoOperand});
    }

    const int variableCount = Context().model.variableCount;
    // With 32 variables an M number may reach 31 and an X number 15.
    const int maximum = entry.form == Form::Variable ? variableCount - 1 : variableCount / 2 - 1;
    const int shownMaximum = entry.form == Form::Variable ? variableCount : variableCount / 2 - 1;
    // Text that is no plain decimal becomes -1 and gets the same range error as a number that is
    // too large.
    const long number = IsDecimal(rest) ? std::stol(std::string(rest)) : -1;
    if (number < 0 || number > maximum) {
        ReportCompileError(line, "error LU0119: \"" + std::string(rest) + "\" exceeds range (0-" +
                                     std::to_string(shownMaximum) + ").");
        return -1;
    }
    // The number is stored plus one, so variable 0 goes in as 1 and not as a zero byte.
    return Accept(code, {Byte(32), Byte(kVariableFixedForm), Byte(row), Byte(static_cast<int>(number) + 1),
                         kNoOperand});
}

} // namespace

int EncodeFixedOrExpressionCommand(int line, std::string_view text, std::string& code)
{
    std::span<const FixedCommandRow> rows = FixedCommandTable();
    for (size_t i = 0; i < rows.size(); ++i) {
        int length = EncodeFixedRow(line, static_cast<int>(i) + 1, rows[i], text, code);
        // Any answer but 0 settles the text: a length is passed on, and -1, already reported,
        // becomes 0 without a try as an expression.
        if (length != 0)
            return std::max(length, 0);
    }
    Context().currentLine = line;
    // The classifier works on this local form, so a text it refuses leaves `code` unchanged.
    std::string form{Byte(32), Byte(kExpressionForm)};
    if (!ClassifyExpression(line, text, form))
        return 0;
    return Accept(code, std::move(form));
}

} // namespace lubrik
