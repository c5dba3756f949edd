// [ASM]: assembly macros ASM_name ... END_name whose labels and jump
// targets are made local to the macro.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

#include <vector>

namespace lubrik {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // A text shorter than the prefix compares unequal here, since substr stops at the end of the
    // text.
    return text.substr(0, prefix.size()) == prefix;
}

bool IsOneOf(std::string_view token, std::initializer_list<std::string_view> words)
{
    for (std::string_view word : words)
        if (token == word)
            return true;
    return false;
}

// One body line as assembly text. Each stage takes the current token when
// it is its mnemonic; after a jump target the next token goes on to the
// following stage.
std::string BuildAsmBodyLine(const std::vector<std::string_view>& tokens, const std::string& localPrefix)
{
    std::string text;
    size_t next = 0;
    auto take = [&]() -> std::string_view { return next < tokens.size() ? tokens[next++] : std::string_view(); };
    auto peek = [&]() -> std::string_view { return next < tokens.size() ? tokens[next] : std::string_view(); };
    // A mnemonic that ends its line is written without a target; the prefix is never written
    // alone.
    auto target = [&] {
        if (next < tokens.size())
            text.append("\t").append(localPrefix).append(take());
    };

    // A colon anywhere makes the first token a label. In macro X, the tokens L1: JMP L1 become
    // "@@_X_L1:", tab, "JMP", tab, "@@_X_L1", so the jump still meets its label.
    if (peek().find(':') != std::string_view::npos)
        text.append(localPrefix).append(take());
    const std::initializer_list<std::string_view> jumpStages[] = {
        {"JMP"}, {"CJC"}, {"CJP", "CJP1", "CJP2"}, {"CALL1", "CALL2", "CALL3"}};
    // Each stage is tried once, in list order, and a stage that does not match consumes nothing.
    for (const auto& mnemonics : jumpStages) {
        if (next < tokens.size() && IsOneOf(peek(), mnemonics)) {
            text.append("\t").append(take());
            target();
        }
    }
    if (next < tokens.size() && IsOneOf(peek(), {"CAJE", "CAJNE"})) {
        text.append("\t").append(take());
        // The first operand is a value to compare and keeps its spelling; only the second is a
        // jump target and gets the prefix.
        if (next < tokens.size())
            text.append("\t").append(take());
        target();
    }
    if (next < tokens.size()) {
        text.append("\t").append(take());
        while (next < tokens.size())
            text.append("\t").append(take());
    }
    text += '\n';
    return text;
}

} // namespace

void CCompiler::ParseAsmLine(std::string_view token, int line, LineTokenizer& rest)
{
    // The open macro's name lives in the compile context because a macro spans many calls; an
    // empty name means that no macro is open.
    std::string& open = Context().openAsmMacro;
    if (open.empty()) {
        std::string_view name = token.substr(StartsWith(token, "ASM_") ? 4 : 0);
        if (!name.empty() && name.back() == ':')
            name.remove_suffix(1);
        // A macro without a name could never be ended or called.
        if (!StartsWith(token, "ASM_") || name.empty()) {
            ReportError(line, "error LU0052: Incorrect macro definition \"" + std::string(token) +
                                  "\": expected format \"asm_xxx\".");
            return;
        }
        if (IsAsmMacroName(name)) {
            ReportError(line, "error LU0053: Redefinition of \"" + std::string(name) + "\" in [asm] section.");
            return;
        }
        open = std::string(name);
        // The range starts at the next line to be stored. With 10 lines held, first is 11; after
        // three body lines the end mark sets last to 13. An end mark straight after the header
        // leaves last at 10, an empty range.
        asmMacros_.emplace_back(open, static_cast<int>(asmLines_.size()) + 1, 0);
        return;
    }
    if (StartsWith(token, "END_")) {
        if (token.substr(4) == open) {
            asmMacros_.back().lastLine = static_cast<int>(asmLines_.size());
            open.clear();
        } else {
            // The macro stays open after a wrong end mark, so later lines still join its body.
            ReportError(line, "error LU0054: Invalid end mark for macro \"" + open + "\".");
        }
        return;
    }
    if (StartsWith(token, "ASM_")) {
        ReportError(line, "error LU0055: Unfinished macro \"" + open + "\": expect \"END_XXX\".");
        return;
    }
    std::vector<std::string_view> tokens{token};
    while (auto word = rest.Next())
        tokens.push_back(word->text);
    // The macro's name in the prefix keeps equal labels of two macros apart.
    asmLines_.emplace_back(BuildAsmBodyLine(tokens, "@@_" + open + "_"), line, 0, 1);
}

} // namespace lubrik
