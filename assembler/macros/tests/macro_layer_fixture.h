// Runs sources through the macro layer with a small statement loop of its
// own: labels, the layer's directives, macro statements, and two test
// directives: EMIT (one word per expression, forward references patched)
// and SAY (records a message line).
#pragma once

#include "../../scanner/tests/syntax_fixture.h"

#include "assembler/const_evaluator.h"
#include "assembler/macro_layer.h"
#include "assembler/symbol_definitions.h"
#include "assembler/token_scanner.h"

#include <map>
#include <string>
#include <vector>

namespace assembler {

class MacroLayerFixture : public SyntaxFixture {
protected:
    // Slot of the field-kind table that EMIT's operands are read under; Assemble hangs the patch
    // function on the same slot.
    static constexpr uint32_t kEmitField = 20;

    MacroLayerFixture()
    {
        InstallMacroLayer(state);
        // The directive handlers and the patch function are plain function pointers that cannot
        // carry the fixture, so they reach it through this static pointer. Only one fixture can be
        // live at a time.
        current = this;
    }
    ~MacroLayerFixture() override { current = nullptr; }

    // Assembles `text` as the file t.asm; `includes` are entered as files at
    // the statement "INCLUDE n" (n its index).
    void Assemble(std::string text, std::vector<std::string> includes = {}, bool oldSyntax = false)
    {
        Source(std::move(text), oldSyntax);
        ResetMacroLayer(state);
        // Both tables are registered again for each source, so one test can call Assemble many
        // times.
        RegisterKeywordTable(state, MacroLayerKeywordTable());
        RegisterKeywordTable(state, TestKeywords());
        // Called when a forward reference is resolved: the value replaces the word that EMIT
        // stored at the fixup's address.
        state.syntax.fieldKinds[kEmitField].patch = [](AsmState& s, const FixupRecord& fixup) {
            current->words[fixup.address] = s.syntax.fixups.patchValue;
        };
        includes_ = std::move(includes);
        words.clear();
        said.clear();
        state.diag.recoveryDepth = 0;
        // An error that unwinds to the recovery point ends only the inner loop; the outer one then
        // enters a new recovery point and goes on with the next statement. Once stopBuild is set,
        // both loops end.
        while (!state.diag.stopBuild) {
            RunAtRecoveryPoint(state, [&] {
                while (!state.diag.stopBuild)
                    RunStatement();
            });
        }
    }

    std::vector<std::string> Said() const { return said; }
    // Error texts with their lines.
    std::vector<std::pair<uint32_t, std::string>> ErrorLines() const
    {
        std::vector<std::pair<uint32_t, std::string>> lines;
        // Keeps errors only; messages of other kinds are dropped.
        for (const auto& message : host.located)
            if (message.kind == kError)
                lines.emplace_back(message.line, message.text);
        return lines;
    }

    std::map<uint32_t, uint32_t> words; // address → word
    std::vector<std::string> said;

private:
    static inline MacroLayerFixture* current = nullptr;

    static KeywordRecord* TestKeywords()
    {
        // Static, so the records and their handlers outlive this call.
        static KeywordRecord table[] = {
            KeywordRecord::Head(60, "TESTDIRECTIVES"),
            KeywordRecord::Entry(kKeywordDirective, "EMIT", 1, Emit),
            KeywordRecord::Entry(kKeywordDirective, "SAY", 1, Say),
            KeywordRecord::Entry(kKeywordDirective, "INCLUDE", 1, Include),
            KeywordRecord::End(),
        };
        return table;
    }

    static void Emit(AsmState& s, SymbolRecord*)
    {
        // Each value goes to the current address and the counter then moves on by one: from 0,
        // "EMIT 1, 2, 3" fills 0 to 2 and leaves the counter at 3. A token other than a comma ends
        // the list and is left for RunStatement to judge.
        do {
            const AsmToken value = EvalOperandOfClass(s, kEmitField);
            current->words[s.code.programCounter++] = value.value;
        } while (s.token.tokenClass == kTokenPunctuation && s.token.value == ',');
    }

    static void Say(AsmState& s, SymbolRecord*)
    {
        // Blanks before the message are dropped, so the expected texts in the tests start with the
        // message itself.
        while (s.input.currentChar == ' ')
            ReadChar(s);
        current->said.push_back(ReadMessageLine(s));
        // Fetches the token after the message, so that RunStatement finds the end of the line and
        // not the SAY token.
        NextToken(s);
    }

    static void Include(AsmState& s, SymbolRecord*)
    {
        const uint32_t index = EvalExpression(s).value;
        const auto file = static_cast<uint16_t>(s.sourceFiles.Add("inc" + std::to_string(index) + ".asm"));
        // The text becomes a new innermost source frame. The checked at() makes a wrong index in a
        // test fail loudly.
        PushFileFrame(s, kFrameSource, platform::LargeFileBytes(current->includes_.at(index)), file);
    }

    // Runs one statement: the first token decides between a directive, a macro call, a text macro
    // and a name that starts a label or a definition.
    void RunStatement()
    {
        ScannerState& scanner = state.syntax.scanner;
        scanner.fieldKind = kFieldDirectiveAll;
        ScanToken(state);
        AsmToken& token = state.token;
        if (token.IsEndOfLine()) {
            if (token.value == kEndOfInput) {
                // Asked before the pop, which takes a frame away. The end of an included file
                // becomes a plain line end so that the including file goes on; only the end of the
                // outermost file stops the loop.
                const bool last = state.input.frames.size() <= 1;
                PopFileFrame(state);
                if (last)
                    state.diag.stopBuild = true;
                else
                    token.SetEndOfLine(kEndOfLineChar);
            }
            return;
        }
        const KeywordRecord* keyword = scanner.currentKeyword;
        switch (token.tokenClass) {
        case kKeywordDirective:
        case kKeywordAnonymous:
            keyword->handler(state, nullptr);
            break;
        case kKindMacro:
        case kKindMacroFunction:
            ExpandMacro(state, *scanner.currentSymbol);
            break;
        default: {
            SymbolRecord* symbol = scanner.currentSymbol;
            if (!symbol)
                ThrowAsmError(state, Syntax_Error);
            if (token.tokenClass == kKindTextMacro && symbol->kind == kKindTextMacro) {
                state.statements.hooks.macroLayerName(state);
                break;
            }
            NextToken(state);
            // Only the label and its colon are consumed. The rest of the line runs as the next
            // statement, so "here: EMIT here" works and the label has the address of the word
            // behind it.
            if (token.tokenClass == kTokenPunctuation && token.value == ':') {
                DefineSymbol(state, *symbol, kKindCodeLabel, state.code.programCounter);
                token.SetEndOfLine(kEndOfLineChar);
                return;
            }
            // What is left is a name followed by a directive, as in "M MACRO": the handler gets
            // the name's symbol, where a directive at the head of a statement gets null.
            if (token.tokenClass != kKeywordAfterLabel || !scanner.currentKeyword)
                ThrowAsmError(state, Syntax_Error);
            scanner.currentKeyword->handler(state, symbol);
        }
        }
        // Text that the handler did not read is an error. A pushed-back token is the exception,
        // since it is still to be scanned as part of what follows.
        if (!token.IsEndOfLine() && !scanner.pushedBack)
            ThrowAsmError(state, Detrop_Char);
    }

    std::vector<std::string> includes_;
};

} // namespace assembler
