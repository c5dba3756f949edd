// Commands of a single word, event flags, locate labels, label jumps and
// [ASM] macro calls.
#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {
namespace {

struct Word {
    std::string_view text;
    int kind;
};

// Static tables: every command passes these encoders.
template <size_t N> int EncodeWord(std::string_view text, std::string& code, const Word (&words)[N])
{
    for (const Word& word : words)
        if (text == word.text)
            return Accept(code, {Byte(word.kind), kNoOperand});
    return 0;
}

} // namespace

int EncodeEndCommand(int, std::string_view text, std::string& code)
{
    static constexpr Word kEnd[] = {{"END", 7}};
    return EncodeWord(text, code, kEnd);
}

int EncodeStopCommand(int, std::string_view text, std::string& code)
{
    static constexpr Word kStops[] = {{"STOP", 11}, {"STOP_P", 14}, {"STOP_O", 25}, {"STOP_R", 33}};
    return EncodeWord(text, code, kStops);
}

int EncodeTailCommand(int, std::string_view text, std::string& code)
{
    static constexpr Word kTail[] = {{"TAIL", 29}};
    return EncodeWord(text, code, kTail);
}

int EncodeEflagCommand(int line, std::string_view text, std::string& code)
{
    if (!StartsWith(text, "EFLAG="))
        return 0;
    if (Context().currentCompiler->GetWaveMarkList().empty()) {
        ReportCompileError(line, "error LU0083: Expect event definition in [wavemark] section before setting eflag.");
        return 0;
    }
    if (text.size() < 7 || (text[6] != '0' && text[6] != '1'))
        return 0;
    return Accept(code, {Byte(32), Byte(13), Byte(text[6] == '0' ? 1 : 2), kNoOperand});
}

int EncodeLocateCommand(int, std::string_view text, std::string& code)
{
    if (!StartsWith(text, "LOCATE_"))
        return 0;
    return Accept(code, CountedForm(18, text.substr(7)));
}

int EncodeJumpCommand(int, std::string_view text, std::string& code)
{
    std::string_view label = StartsWith(text, "JUMP_") ? text.substr(5) : text;
    // A label's declaration ends at the first ']' or '/': a text that ends
    // with one (a list of targets) names none, and the long table is not read.
    if (label.empty() || label.back() == ']' || LookupLabelIndex(label) == 0)
        return 0;
    return Accept(code, CountedForm(19, label));
}

int EncodeAsmMacroCall(int, std::string_view text, std::string& code)
{
    if (!IsAsmMacroName(text))
        return 0;
    return Accept(code, CountedForm(30, text));
}

} // namespace lubrik
