/*
 * Answers what a name in a command stands for, by asking the current compiler's lists, and turns
 * targets into short codes and back. List positions count from 1, so a result of 0 or less means
 * not found and each list access subtracts one. AppendTargetCode handles X and leaves other names
 * to AppendNameCode; TargetCodeToName reverses both. The compile context must have its current
 * compiler set before a lookup is made.
 */
#include "commands/name_lookups.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/decimal_text.h"
#include "reader/number_parsers.h"

#include <algorithm>

namespace lubrik {
namespace {

CCompiler& Compiler()
{
    return *Context().currentCompiler;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "(b)" or ".b" style suffix checks: true when `rest` is empty or exactly
// open + a digit 0 to 3 + close.
bool IsBitSuffix(std::string_view rest, std::string_view open, std::string_view close)
{
    // No suffix at all is accepted too. With "(" and ")" the text "(2)" passes, while "(4)" and
    // "(2" do not.
    if (rest.empty())
        return true;
    return rest.size() == open.size() + 1 + close.size() && rest.substr(0, open.size()) == open &&
           rest[open.size()] >= '0' && rest[open.size()] <= '3' && rest.substr(open.size() + 1) == close;
}

} // namespace

// Letter and digits are joined in one buffer: 'P' and 12 append "P12". The number must not be
// negative, as it is written as an unsigned value.
void AppendNumberedCode(std::string& code, char kind, int number)
{
    char text[1 + kMaxDecimalSize] = {kind};
    code.append(text, WriteDecimal(text + 1, static_cast<uint32_t>(number)));
}

std::string FormatDecimal(int value)
{
    return std::to_string(value);
}

bool IsVariableName(std::string_view text)
{
    if (text.size() < 2 || text[0] != 'M' || !IsDigit(text[1]))
        return false;
    // At most two digits belong to the number. "M12(3)" gives 12 and the suffix "(3)"; in "M123"
    // the left-over "3" is no suffix, so the name is refused.
    size_t digits = text.size() > 2 && IsDigit(text[2]) ? 2 : 1;
    int value = 0;
    for (size_t i = 1; i <= digits; ++i)
        value = value * 10 + (text[i] - '0');
    return value < Context().model.variableCount && IsBitSuffix(text.substr(1 + digits), "(", ")");
}

bool IsPortName(std::string_view text, bool allowBit)
{
    if (text.size() < 2 || text[0] != 'P' || text[1] < '0' || text[1] > '7')
        return false;
    // The port's bit must be set in the model's mask: P3 needs the bit of value 8.
    if (!(Context().model.portMask & (1 << (text[1] - '0'))))
        return false;
    std::string_view rest = text.substr(2);
    return rest.empty() || (allowBit && IsBitSuffix(rest, ".", ""));
}

int LookupPathIndex(std::string_view name)
{
    // A capital X is never looked up as a path, since AppendTargetCode gives it a code of its own.
    if (name.empty() || name == "X")
        return -1;
    return Compiler().FindPath(name);
}

int FindOutputStateIndex(std::string_view name)
{
    return Compiler().FindOutputState(name);
}

int FindMacroStateIndex(std::string_view name)
{
    return Compiler().FindMacroState(name);
}

int FindSdFileIndex(std::string_view name)
{
    return Compiler().FindSdFile(name);
}

int LookupLabelIndex(std::string_view name)
{
    return Compiler().FindLabel(name);
}

bool IsInputStateName(std::string_view name)
{
    return !name.empty() && Compiler().FindInputState(name) != 0;
}

bool IsAsmMacroName(std::string_view name)
{
    return !name.empty() && Compiler().IsAsmMacroName(name) != 0;
}

bool IsTriggerName(std::string_view name)
{
    const std::vector<CTextItem>& triggers = Compiler().GetTriggerList();
    return std::any_of(triggers.begin(), triggers.end(),
                       [&](const CTextItem& trigger) { return trigger.text == name; });
}

// Answers the number stored with the key, not its place in the list; 0 also stands for an unknown
// key.
int FindBackgroundStateNumber(std::string_view key)
{
    int position = Compiler().FindNamedValue(key);
    return position == 0 ? 0 : Compiler().GetNamedValueList()[position - 1].number;
}

// Takes a voice name or "#n", where "#3" is the third file in the list. `file` is written only
// when the answer is true.
bool LookupVoiceFile(std::string_view name, std::string& file)
{
    CCompiler& compiler = Compiler();
    const std::vector<CVoiceFile>& voices = compiler.GetVoiceFileList();
    if (name.empty() || name[0] != '#') {
        int position = compiler.FindVoiceFile(name);
        if (position == 0)
            return false;
        file = voices[position - 1].name;
        return true;
    }
    int number = ParseNumberLiteral(name);
    // Text that is no number fails silently, while a number outside the list, 0 included, is
    // reported.
    if (number < 0)
        return false;
    if (number < 1 || number > static_cast<int>(voices.size())) {
        ReportCompileError(0, "error LU0006: Invalid index \"" + std::string(name) + "\" to voice file.");
        return false;
    }
    file = voices[number - 1].name;
    return true;
}

// The order decides between equal names: a path wins over an output state, and that over a label.
// `code` is unchanged when the answer is false.
bool AppendNameCode(std::string_view name, std::string& code)
{
    if (int path = LookupPathIndex(name); path > 0) {
        AppendNumberedCode(code, 'P', path);
        return true;
    }
    if (name.empty() || name == "X")
        return false;
    if (int output = FindOutputStateIndex(name); output > 0) {
        AppendNumberedCode(code, 'O', output);
        return true;
    }
    if (int label = LookupLabelIndex(name); label > 0) {
        AppendNumberedCode(code, 'L', label);
        return true;
    }
    return false;
}

bool AppendTargetCode(std::string_view name, std::string& code)
{
    // X in either case.
    if (name.size() == 1 && (name[0] == 'X' || name[0] == 'x')) {
        // The '/' is no digit, so this code cannot be mistaken for a numbered path.
        code += "P/";
        return true;
    }
    return AppendNameCode(name, code);
}

bool TargetCodeToName(std::string_view code, std::string_view& name)
{
    if (code == "P/") {
        name = "X";
        return true;
    }
    if (code.size() < 2)
        return false;
    int index = 0;
    for (char c : code.substr(1)) {
        // The test comes before the multiplication, so the index stays at 1000009 or less and
        // cannot overflow.
        if (!IsDigit(c) || index > 100000)
            return false;
        index = index * 10 + (c - '0');
    }
    CCompiler& compiler = Compiler();
    // One range check serves the three record types; the member pointer says which field holds the
    // name. "O2" takes the second output state.
    auto take = [&](const auto& records, auto member) {
        if (index < 1 || index > static_cast<int>(records.size()))
            return false;
        name = records[index - 1].*member;
        return true;
    };
    switch (code[0]) {
    case 'P': return take(compiler.GetPathList(), &CPath::name);
    case 'O': return take(compiler.GetOutputStateList(), &COutputState::name);
    case 'L': return take(compiler.GetLabelList(), &CTextItem::text);
    default: return false;
    }
}

} // namespace lubrik
