/*
 * Checks the target lists of switch commands and writes them as assembly lines. CheckSwitchList
 * turns the source text into items of a hexadecimal number, '#' and a target, each closed by
 * kSwitchItemEnd, and EmitSwitchCode walks such items behind the name of the variable;
 * SwitchCommandTable pairs the two for each list prefix. The look-ups and the random operand
 * helpers work on the current compiler and on the command state in the shared context, where error
 * texts, the last path found and the digit of RAND are left for later steps.
 */
#include "commands/switch_lists.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "reader/number_parsers.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace lubrik {
namespace {

constexpr int kMaxSwitchItems = 256;
constexpr int kItemsPerLine = 10;

// Upper-case hexadecimal digits, as "%X" writes them.
void AppendHexNumber(std::string& out, int value)
{
    char text[16];
    char* end = std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16).ptr;
    std::transform(text, end, text, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
    out.append(text, end);
}

// Where an item ends (':', '/' or ']'): one test a byte, where find_first_of
// looks each byte up in the set.
size_t FindItemEnd(std::string_view rest)
{
    const auto end = std::find_if(rest.begin(), rest.end(), [](char c) { return c == ':' || c == '/' || c == ']'; });
    return end == rest.end() ? std::string_view::npos : static_cast<size_t>(end - rest.begin());
}

int Fail(std::string message)
{
    Context().errorMessage = std::move(message);
    return -1;
}

} // namespace

// The row of null pointers marks the end, as the returned pointer carries no count.
const SwitchCommandEntry* SwitchCommandTable()
{
    static const SwitchCommandEntry table[] = {
        {"M:[", &CheckSwitchList, &EmitSwitchCode},
        {"X:[", &CheckSwitchList, &EmitSwitchCode},
        {nullptr, nullptr, nullptr},
    };
    return table;
}

// An item without a number takes the one after its predecessor, starting at 0: [A/5:B/C] is stored
// as 0#A, 5#B and 6#C. Answers 1, or -1 with code cut back to its old length.
int CheckSwitchList(std::string_view list, std::string& code)
{
    // The items go straight after the code, which a failure leaves as it
    // was; room for a list of short numbers at once.
    const size_t codeSize = code.size();
    code.reserve(codeSize + 2 * list.size());
    const auto fail = [&](std::string message) {
        code.resize(codeSize);
        return Fail(std::move(message));
    };
    int number = 0;
    int count = 0;
    size_t position = 1;
    bool numbered = false; // the item being read has its own number
    for (;;) {
        // Empty places are skipped without using up a number, so [A//B] gives 0 and 1.
        if (!numbered)
            while (position < list.size() && list[position] == '/')
                ++position;
        std::string_view rest = list.substr(std::min(position, list.size()));
        size_t separator = FindItemEnd(rest);
        if (separator == std::string_view::npos)
            return fail("need ] after [.." + std::string(rest) + "] ");
        if (rest[separator] == ':') {
            if (numbered)
                return fail("Syntax Error at " + std::string(rest));
            // A string_view need not end in a zero byte, so the text is copied for the C string
            // argument.
            const std::string name(rest);
            number = ParseLuNumber(rest, ':', name.c_str(), {0, 255});
            if (number < 0) {
                code.resize(codeSize);
                return -1;
            }
            numbered = true;
            position += separator + 1;
            continue;
        }
        const std::string_view target = rest.substr(0, separator);
        // Labels are tried before paths, and a path hit also sets foundPath through FindPathIndex.
        if (target != "X" && FindLabelIndex(target) == 0 && FindPathIndex(target) == 0)
            return fail("error LU0082: Undefined pathname \"" + std::string(target) + "\".");
        AppendHexNumber(code, number);
        code += '#';
        code.append(target);
        code += kSwitchItemEnd;
        ++number;
        ++count;
        numbered = false;
        position += separator + 1;
        if (rest[separator] == ']')
            break;
    }
    if (count > kMaxSwitchItems)
        return fail("error LU0150: Maximum 256 paths in an lu file.");
    return 1;
}

void EmitSwitchCode(std::string_view encoded, TextOutput& out)
{
    size_t end = encoded.find(kSwitchItemEnd);
    std::string_view variable = encoded.substr(0, end);
    out << (!variable.empty() && variable[0] == 'X' ? "\tSWITCH_Xi\t" : "\tSWITCH_Mi\t") << variable << ",";

    std::string_view items = end == std::string_view::npos ? std::string_view() : encoded.substr(end + 1);
    int written = 0;
    while (!items.empty()) {
        size_t itemEnd = items.find(kSwitchItemEnd);
        std::string_view item = items.substr(0, itemEnd);
        items = itemEnd == std::string_view::npos ? std::string_view() : items.substr(itemEnd + 1);
        size_t hash = item.find('#');
        // Only the target is written, in stored order; the number before '#' stays out of the
        // line.
        std::string_view target = hash == std::string_view::npos ? item : item.substr(hash + 1);
        if (target == "X")
            out << "@@SCANKEY1";
        else
            out << "@@_" << target;
        ++written;
        // The last item leaves here, before the comma, so a list of exactly ten items gets no
        // continuation, while one of eleven breaks after the tenth.
        if (items.empty())
            break;
        out << ",";
        // The assembler's line continuation keeps long lists readable.
        if (written % kItemsPerLine == 0) {
            out << "\\\n";
            Context().command.continuedLine = true;
        }
    }
    out << "\n";
}

int FindPathIndex(std::string_view name)
{
    CCompiler& compiler = *Context().currentCompiler;
    // X never reaches the look-up, and a name that is not found leaves the earlier foundPath as it
    // was.
    int index = name == "X" ? 0 : compiler.FindPath(name);
    if (index > 0)
        Context().command.foundPath = index;
    return std::max(index, 0);
}

int FindLabelIndex(std::string_view name)
{
    return Context().currentCompiler->FindLabel(name);
}

int EncodeRandOperand(std::string_view text, std::string& code)
{
    if (text.substr(0, 4) != "RAND")
        return 0;
    if (ParseDecimal(text.substr(4), kNoTerminator, nullptr, {0, 1}) < 0)
        return 0;
    // Only an R goes into the code; the digit is kept in the context, where the next RAND operand
    // overwrites it. RandomOperandName has to be called before that.
    code += 'R';
    Context().command.randomOperandDigit = text[4];
    return 1;
}

std::string RandomOperandName()
{
    return std::string("RAND") + Context().command.randomOperandDigit;
}

int FindPlayKeyword(std::string_view word)
{
    struct PlayKeyword {
        const char* word;
        const char* shortForm;
    };
    static const PlayKeyword keywords[] = {{"PLAY", "PY"}};
    for (size_t i = 0; i < std::size(keywords); ++i)
        if (word == keywords[i].word)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace lubrik
