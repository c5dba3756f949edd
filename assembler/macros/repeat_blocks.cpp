// REPEAT, FOR and FORC blocks, and EXITM. A block's body and list live in
// the frame that runs them.
#include "macro_operations.h"

#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"

namespace assembler {

namespace {

// "name ," of FOR and FORC.
MacroParameter ReadBlockParameter(AsmState& state)
{
    SkipBlankChars(state);
    MacroParameter param;
    param.name = ReadMacroName(state);
    if (param.name.empty() || SkipBlankChars(state) != ',')
        StopBuildWith(state, Macro_Error);
    NextChar(state);
    // The '<' stays current because ReadForItems and ReadForcText both start by stepping past it.
    if (SkipBlankChars(state) != '<')
        StopBuildWith(state, Macro_Error);
    return param;
}

// The items of "<a, <b, c>, !>>": bracketed items lose their brackets,
// '!' escapes; "<>" holds no item.
std::vector<std::string> ReadForItems(AsmState& state)
{
    std::vector<std::string> items;
    int c = NextChar(state);
    for (;;) {
        c = SkipBlankChars(state);
        // Only before the first item does '>' mean an empty list. After a comma it closes one
        // more, empty item: "<a, >" holds "a" and "".
        if (c == '>' && items.empty())
            break;
        std::string item;
        if (c == '<') {
            item = ReadBracketText(state, Macro_Error, StopBuildWith);
            c = SkipBlankChars(state);
        }
        // Runs after a bracketed item too, so text behind the bracket joins the item: "<b>c"
        // becomes "bc".
        while (c != ',' && c != '>') {
            if (EndsLine(c))
                StopBuildWith(state, Macro_Error);
            // The escaped character is appended without a test for ',' or '>', which is how "!>"
            // gets into an item.
            if (c == '!')
                c = NextChar(state);
            if (EndsLine(c))
                StopBuildWith(state, Macro_Error);
            item += static_cast<char>(c);
            c = NextChar(state);
        }
        // Leading blanks were skipped before the item; trailing ones go here, including those that
        // came from inside brackets.
        while (!item.empty() && IsBlankChar(static_cast<unsigned char>(item.back())))
            item.pop_back();
        items.push_back(std::move(item));
        if (c == '>')
            break;
        NextChar(state);
    }
    NextChar(state); // the '>'
    return items;
}

// Unlike ReadForItems, this knows neither escapes nor nesting: the first '>' ends the text, and
// '!' is an ordinary character.
std::string ReadForcText(AsmState& state)
{
    std::string text;
    for (int c = NextChar(state); c != '>'; c = NextChar(state)) {
        if (EndsLine(c))
            StopBuildWith(state, Macro_Error);
        text += static_cast<char>(c);
    }
    NextChar(state);
    return text;
}

// Relies on the order of the FrameType values: everything from kFrameMacro through kFrameForc
// counts as a block.
bool IsBlockFrame(FrameType type) { return type >= kFrameMacro && type <= kFrameForc; }

} // namespace

void RepeatDirective(AsmState& state, SymbolRecord*)
{
    // Copied before the body is read, so the frame receives the position of the opening statement
    // and not one reached while collecting.
    const CodeRecord origin = state.currentPosition;
    const uint32_t count = EvalExpression(state).value;
    if (!state.token.IsEndOfLine())
        EndStatementWith(state, Detrop_Char);
    std::string body = CollectMacroBody(state, {});
    // The body was consumed as characters, not tokens. Marking the end of the line here tells the
    // statement loop that nothing of this statement is left over.
    state.token.SetEndOfLine(kEndOfLineChar);
    PushRepeatFrame(state, std::move(body), count, nullptr, &origin);
}

void ForDirective(AsmState& state, SymbolRecord*)
{
    const CodeRecord origin = state.currentPosition;
    const MacroParameter param = ReadBlockParameter(state);
    std::vector<std::string> items = ReadForItems(state);
    RequireLineEnd(state, Macro_Error, StopBuildWith);
    // The one parameter goes to CollectMacroBody as a list of one, so a FOR body has its
    // references marked just as a macro body has.
    std::string body = CollectMacroBody(state, {param});
    state.token.SetEndOfLine(kEndOfLineChar);
    PushForFrame(state, std::move(body), std::move(items), nullptr, &origin);
}

void ForcDirective(AsmState& state, SymbolRecord*)
{
    const CodeRecord origin = state.currentPosition;
    const MacroParameter param = ReadBlockParameter(state);
    std::string text = ReadForcText(state);
    RequireLineEnd(state, Macro_Error, StopBuildWith);
    std::string body = CollectMacroBody(state, {param});
    state.token.SetEndOfLine(kEndOfLineChar);
    PushForcFrame(state, std::move(body), std::move(text), nullptr, &origin);
}

void ExitmDirective(AsmState& state, SymbolRecord*)
{
    SkipBlankChars(state);
    if (!EndsLine(CurrentChar(state)) && CurrentChar(state) != ';' && CurrentChar(state) != '/')
        StopBuildWith(state, Macro_Error);
    InputState& in = state.input;
    const InputFrame* block = nullptr;
    // Walks outward from the innermost frame. Text frames are passed over, since EXITM may come
    // from a text macro's expansion; another kind of frame, such as a source file, ends the
    // search, so EXITM in an included file does not leave the macro around it.
    for (auto frame = in.frames.rbegin(); frame != in.frames.rend() && !block; ++frame) {
        if (IsBlockFrame((*frame)->type))
            block = frame->get();
        else if ((*frame)->type != kFrameText)
            break;
    }
    // Decided before a frame is ended, so a refused EXITM leaves the input stack as it was.
    if (!block)
        EndStatementWith(state, EXITM_Fail);
    // The rest of this line belongs to the frame that is left.
    while (in.Innermost() != block)
        EndFrame(state);
    // Open blocks of the frame are left without a message.
    while (PopConditionalEntry(state) != 0) {}
    // The block's own frame goes last: its conditionals are popped while it is still innermost.
    // Ending a repeat block this way also drops the passes that remain.
    EndFrame(state);
    state.token.SetEndOfLine(kEndOfLineChar);
}

} // namespace assembler
