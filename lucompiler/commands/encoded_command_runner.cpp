/*
 * Turns the bytes of special commands into assembly text. RunEncodedCommand chooses by the
 * sub-code in byte 1 and either uses a row of the fixed command table or passes the data on to
 * EmitPatternCode or EmitEventFlagCode. Table rows are numbered from 1 in the encoded bytes, and a
 * byte past the end reads as 0, so a code that is cut off before its row number selects no row.
 * The page that is selected in the output is tracked in the compile context, which the writers
 * share.
 */
#include "commands/encoded_command_runner.h"

#include "commands/fixed_command_table.h"
#include "commands/fixed_commands.h"
#include "commands/name_lookups.h"
#include "commands/pattern_table.h"
#include "commands/switch_lists.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "triggers/trigger_test_code.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace lubrik {
namespace {

int ByteAt(std::string_view data, size_t index)
{
    return index < data.size() ? static_cast<unsigned char>(data[index]) : 0;
}

// The template with its "%s" places filled by the row's operands, written
// piece by piece. The operands are cut from the list in one pass and the
// template read once: the expressions of a script are written by the ten
// thousand.
void WritePattern(const PatternRow& row, std::string_view operandList, TextOutput& out)
{
    // One slot for each "%s" place. row.operands gives the number of the operand that goes there,
    // counted from 1, so one operand may fill several places; a place whose operand is absent from
    // the list stays empty.
    std::array<std::string_view, std::tuple_size_v<decltype(row.operands)>> operands{};
    const int highest = *std::max_element(row.operands.begin(), row.operands.end());
    // Stops at the highest number the row uses, at the end of the list or at a 0 byte where an
    // operand would begin.
    for (int number = 1; number <= highest && !operandList.empty() && operandList[0] != '\0'; ++number) {
        const size_t end = operandList.find(kOperandEnd);
        for (size_t place = 0; place < operands.size(); ++place)
            if (row.operands[place] == number)
                operands[place] = operandList.substr(0, end);
        operandList = end == std::string_view::npos ? std::string_view() : operandList.substr(end + 1);
    }
    const char* piece = row.format;
    size_t place = 0;
    for (const char* at = piece; *at != '\0'; ++at) {
        if (at[0] != '%' || at[1] != 's')
            continue;
        out << std::string_view(piece, static_cast<size_t>(at - piece));
        if (place < operands.size())
            out << operands[place++];
        // Moves to the 's' and starts the next piece behind it; the loop's own step then goes on
        // from there.
        piece = ++at + 1;
    }
    out << std::string_view(piece);
}

} // namespace

void RunEncodedCommand(std::string_view encoded, TextOutput& out)
{
    // No page has this number, so none counts as selected. The reset comes before the switch so
    // that a page recorded while the code is written is kept.
    Context().currentPage = -1;
    std::string_view data = encoded.substr(std::min<size_t>(2, encoded.size()));
    std::span<const FixedCommandRow> rows = FixedCommandTable();
    const int row = ByteAt(data, 0);
    // Looked up for every sub-code but used only by the fixed forms; for the others the first data
    // byte has a different meaning and this pointer must not be relied on.
    const FixedCommandRow* entry = row >= 1 && static_cast<size_t>(row) <= rows.size() ? &rows[row - 1] : nullptr;
    switch (ByteAt(encoded, 1)) {
    case kExpressionForm:
        EmitPatternCode(data, out);
        break;
    case kPlainFixedForm:
        if (entry && entry->plainText)
            out << entry->plainText;
        break;
    case kVariableFixedForm:
        if (entry && entry->writeCode)
            entry->writeCode((ByteAt(data, 1) + 255) % 256, out);
        break;
    case kValueFixedForm:
        // Joins two seven-bit halves, each stored above an ignored lowest bit. The bytes 209 and
        // 15 give 104 + 896 = 1000: 209 / 2 is 104, and the mask cuts 15 * 64 = 960 down to 896.
        if (entry && entry->writeCode)
            entry->writeCode(ByteAt(data, 1) / 2 + ((ByteAt(data, 2) * 64) & 0x3F80), out);
        break;
    case kEventFlagForm:
        EmitEventFlagCode(data, out);
        break;
    default:
        break;
    }
}

void EmitPatternCode(std::string_view data, TextOutput& out)
{
    switch (ByteAt(data, 0)) {
    case kPatternExpression: {
        std::span<const PatternRow> rows = PatternTable();
        const int row = ByteAt(data, 1);
        if (row >= 1 && static_cast<size_t>(row) <= rows.size())
            WritePattern(rows[row - 1], data.substr(std::min<size_t>(2, data.size())), out);
        break;
    }
    case kSwitchExpression: {
        const int row = ByteAt(data, 1);
        int count = 0;
        // The table ends with an entry whose prefix is null, so its length has to be counted
        // before the row can be checked.
        for (const SwitchCommandEntry* entry = SwitchCommandTable(); entry->prefix; ++entry)
            ++count;
        if (row < 1 || row > count)
            break;
        Context().command.switchCommandWritten = true;
        // A row of at least 1 proves that byte 1 exists, so cutting off two bytes cannot run past
        // the end.
        SwitchCommandTable()[row - 1].emitCode(data.substr(2), out);
        break;
    }
    case kTriggerJumpExpression:
        EmitTriggerTestCode(data.substr(1), out);
        break;
    default:
        break;
    }
}

void EmitEventFlagCode(std::string_view data, TextOutput& out)
{
    const int pins = Context().model.ioPinCount;
    // The page of EventFlag depends on the pin count. Only its lowest bit changes: the OR sets it
    // for data 2, and the AND clears it for any other data. PAGE0 is selected again at the end.
    out << (pins == 16 || pins == 24 ? "\tPAGE5\n" : "\tPAGE4\n");
    if (ByteAt(data, 0) == 2)
        out << "\tmov\ta\t#0001b\n\tor\ta\tEventFlag\n\tmov\tEventFlag\ta\n";
    else
        out << "\tmov\ta\t#1110b\n\tand\ta\tEventFlag\n\tmov\tEventFlag\ta\n";
    out << "\tPAGE0\n";
}

void EmitTempoCode(int tempo, TextOutput& out)
{
    if (tempo <= 0)
        return; // no encoded tempo is 0; a forged one must not divide by zero
    // Rounds to the nearest whole number: tempo 120 gives 60000 / 7680 = 7.81, written as 8.
    const int code = static_cast<int>(60000.0 / (tempo * 64) + 0.5);
    out << "\tPAGE0\n\tMOV\tA\t#" << FormatDecimal(code) << "\n\tMOV\tTEMPO\tA\n";
    // Matches the PAGE0 just written; the two must change together.
    Context().currentPage = 0;
}

// The number is written as passed, so 0 names M0; any offset in the encoded byte must be gone by
// then.
void EmitIrOutHighCode(int variable, TextOutput& out)
{
    out << "\tIRoutH\tM" << FormatDecimal(variable) << "\n";
}

void EmitIrOutLowCode(int variable, TextOutput& out)
{
    out << "\tIRoutL\tM" << FormatDecimal(variable) << "\n";
}

void EmitIrOutCode(int value, TextOutput& out)
{
    out << "\tIRout\t" << FormatDecimal(value) << "\n";
}

void EmitIrOutXCode(int variable, TextOutput& out)
{
    out << "\tIRoutX\tX" << FormatDecimal(variable) << "\n";
}

} // namespace lubrik
