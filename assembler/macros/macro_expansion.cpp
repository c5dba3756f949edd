// Statement expansion of a macro: the arguments of the invocation line and
// the expansion frame.
#include "macro_operations.h"

#include "../text_macros/value_format.h"

#include "assembler/diagnostics.h"
#include "assembler/macro_layer.h"
#include "platform/no_case.h"

#include <optional>

namespace assembler {

namespace {

// Runs a macro invocation. ExpandMacro takes arguments one at a time from ReadArgument, assigns
// them to the parameters in order, fills in defaults and pushes a frame that reads the stored body
// with these texts. The whole argument list is read before the push, because the readers take
// their characters from the current frame. An invocation whose first argument is MACRO or EXPAND
// is a redefinition and goes to DefineMacro instead.
struct Argument {
    std::string text;
    // The text is stored without its brackets. This flag lets ExpandMacro restore them for a
    // VARARG parameter and keeps "<MACRO>" from being taken for a redefinition.
    bool bracketed = false;
};

// Argument texts share the input stack's budget with the frames.
void ChargeArgumentBytes(AsmState& state, size_t& bytes, size_t more)
{
    bytes += more;
    // Includes the record and marker of the frame still to be pushed, so a lack of room shows up
    // while the arguments are being read. The caller keeps the running total in bytes.
    if (state.input.stackBytes + kFrameRecordBytes + kFrameBaseMarkerBytes + bytes > kInputStackBytes)
        StopBuildWith(state, Over_Buf2);
}

void SkipToLineEndRaw(AsmState& state)
{
    for (int c = CurrentChar(state); !EndsLine(c);)
        c = NextChar(state);
}

// Called at the '\'. The rest of that line is ignored and the first character of the next becomes
// current.
void SkipContinuedLine(AsmState& state)
{
    int c = NextChar(state);
    while (!EndsLine(c))
        c = NextChar(state);
    if (c == kEndOfLineChar)
        NextChar(state);
}

void SkipArgumentBlockComment(AsmState& state)
{
    int previous = 0;
    // A comment that is never closed runs to the end of the input without a report.
    for (int c = NextChar(state); c != kEndOfInputChar; c = NextChar(state)) {
        if (previous == '*' && c == '/') {
            NextChar(state);
            return;
        }
        previous = c;
    }
}

// A plain argument: up to a blank, ',', ';', the line end or a comment.
std::string ReadPlainArgument(AsmState& state, std::string text)
{
    for (int c = CurrentChar(state);;) {
        if (EndsLine(c) || IsBlankChar(c) || c == ',' || c == ';')
            return text;
        if (c == '/') {
            c = NextChar(state);
            if (c == '/') {
                SkipToLineEndRaw(state);
                return text;
            }
            if (c == '*') {
                SkipArgumentBlockComment(state);
                return text;
            }
            text += '/';
            continue;
        }
        // The argument continues with the next line's first character: "ab\" followed by a line
        // "cd" gives "abcd". A blank at the start of that line ends it instead.
        if (c == '\\') {
            SkipContinuedLine(state);
            c = CurrentChar(state);
            continue;
        }
        // The character behind '!' loses its meaning, so "a!,b" is the single argument "a,b".
        if (c == '!') {
            c = NextChar(state);
            if (EndsLine(c))
                return text;
        }
        text += static_cast<char>(c);
        c = NextChar(state);
    }
}

// The next argument, or none at the end of the list. '\' continues the list
// on the next line; comments end it.
std::optional<Argument> ReadArgument(AsmState& state, bool& emptyBeforeComma)
{
    emptyBeforeComma = false;
    for (;;) {
        int c = SkipBlankChars(state);
        if (EndsLine(c) || c == ';')
            return std::nullopt;
        if (c == '\\') {
            SkipContinuedLine(state);
            continue;
        }
        if (c == '/') {
            c = NextChar(state);
            if (c == '/')
                return std::nullopt;
            // A block comment in front of an argument is skipped and the search goes on; a line
            // comment ends the list.
            if (c == '*') {
                SkipArgumentBlockComment(state);
                continue;
            }
            return Argument{ReadPlainArgument(state, "/"), false};
        }
        if (c == ',') {
            // The comma stays current; ExpandMacro steps over it after noting the omitted
            // argument.
            emptyBeforeComma = true;
            return Argument{};
        }
        if (c == '%') {
            NextChar(state);
            return Argument{ReadPercentValue(state, Tran_Param_Val), false};
        }
        if (c == '<')
            return Argument{ReadBracketText(state, Macro_Error, StopBuildWith), true};
        return Argument{ReadPlainArgument(state, {}), false};
    }
}

} // namespace

void ExpandMacro(AsmState& state, SymbolRecord& macro)
{
    MacroDefinition* definition = DefinitionOf(state, macro);
    if (!definition)
        EndStatementWith(state, Syntax_Error);
    const std::vector<MacroParameter>& params = definition->params;
    // An empty optional means omitted, which differs from an empty text. "<>" satisfies a REQ
    // parameter and overrides a default, while a bare comma does neither.
    std::vector<std::optional<std::string>> given(params.size());
    std::string varargs;
    size_t bytes = 0;
    size_t index = 0;
    bool first = true;
    for (;;) {
        bool emptyBeforeComma = false;
        std::optional<Argument> argument = ReadArgument(state, emptyBeforeComma);
        if (!argument)
            break;
        if (first && !argument->bracketed
            && (platform::EqualsNoCase(argument->text, "MACRO") || platform::EqualsNoCase(argument->text, "EXPAND"))) {
            if (params.empty())
                ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk | kReportEndStatement,
                                Macro_Redef, {macro.Name()});
            DefineMacro(state, macro, platform::EqualsNoCase(argument->text, "EXPAND") ? 3 : 2);
            return;
        }
        first = false;
        // The index stays on a VARARG parameter once it is reached, so only macros without one can
        // get too many arguments.
        if (index >= params.size())
            EndStatementWith(state, Detrop_Char);
        const bool toVararg = params[index].kind == kParamVararg;
        if (!emptyBeforeComma) {
            // Restoring the brackets keeps a grouped argument together inside the joined list: "a,
            // <b,c>" becomes "a,<b,c>".
            std::string text = argument->bracketed && toVararg ? "<" + argument->text + ">" : argument->text;
            ChargeArgumentBytes(state, bytes, text.size() + 1);
            if (toVararg)
                varargs += (varargs.empty() ? "" : ",") + text;
            else
                given[index] = std::move(text);
            // Blanks end an argument as a ',' does: "FREQ h l" fills two parameters.
            if (SkipBlankChars(state) == ',')
                NextChar(state);
        } else {
            // An omitted argument still leaves its comma, so "a,,b" arrives as "a,,b": "a", then
            // "a,", then "a,,b".
            if (toVararg)
                varargs += ",";
            NextChar(state); // the ','
        }
        if (!toVararg)
            ++index;
    }
    // One text per parameter in declaration order, matching the numbers that CollectMacroBody
    // wrote into the body.
    std::vector<std::string> args;
    args.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        switch (params[i].kind) {
        case kParamPlain: args.push_back(given[i].value_or(std::string())); break;
        case kParamRequired:
            if (!given[i])
                StopBuildWith(state, Loss_Param);
            args.push_back(*given[i]);
            break;
        case kParamDefault: args.push_back(given[i].value_or(params[i].defaultText)); break;
        case kParamVararg: args.push_back(varargs); break;
        }
    }
    // What remains of the line, such as a comment, is dropped and the statement is marked as ended
    // before the new frame takes over the input.
    SkipToLineEndRaw(state);
    state.token.SetEndOfLine(CurrentChar(state) == kEndOfInputChar ? kEndOfInputChar : kEndOfLineChar);
    PushMacroFrame(state, definition->body, std::move(args), false,
                   definition->keepsLineNumbers ? &definition->bodyStart : nullptr);
}

} // namespace assembler
