// Keyword table 1 ("INITCPU") of the macro layer, the empty table 2
// ("INITCPU2"), and the layer's installation into an assembler state.
#include "macro_operations.h"

#include "assembler/diagnostics.h"
#include "assembler/macro_layer.h"
#include "assembler/procedures.h"
#include "assembler/statement_state.h"
#include "assembler/token_scanner.h"

namespace assembler {

namespace {

// Each pair of template arguments yields a separate function with the plain handler signature, so
// the table can name it directly without passing the test at run time. IF and IFE share
// C::Expression and differ only in negate.
template <ConditionTest test, bool negate> void Open(AsmState& state, SymbolRecord*)
{
    OpenConditional(state, test, negate);
}

template <ConditionTest test, bool negate> void ElseIf(AsmState& state, SymbolRecord*)
{
    ElseIfConditional(state, test, negate);
}

template <ConditionTest test, bool reportWhen, int errorIndex> void Forced(AsmState& state, SymbolRecord*)
{
    ForcedError(state, test, reportWhen, errorIndex);
}

// The listing switches take effect from the next token on.
template <int ListingState::*field, int value> void ListingSwitch(AsmState& state, SymbolRecord*)
{
    // The member pointer picks the field at compile time. The value is stored before NextToken, so
    // that scanning already runs under the new setting.
    state.listing.*field = value;
    NextToken(state);
}

void NoList(AsmState& state, SymbolRecord*)
{
    // Only a listing that is on or about to resume can be suspended. One that is off stays off, so
    // a later .LIST cannot start it.
    if (state.listing.mode == kListingOn || state.listing.mode == kListingResume)
        state.listing.mode = kListingSuspended;
    NextToken(state);
}

void List(AsmState& state, SymbolRecord*)
{
    // Moves to kListingResume rather than straight to kListingOn; until the mode becomes
    // kListingOn, CurrentListingIndex keeps returning kListingOffIndex. Outside a suspended
    // listing the directive changes nothing.
    if (state.listing.mode == kListingSuspended)
        state.listing.mode = kListingResume;
    NextToken(state);
}

using C = ConditionTest;
constexpr uint8_t kAfter = kKeywordAfterLabel;
constexpr uint8_t kDirective = kKeywordDirective;

// Head and End have to stay the first and last records. The IF forms all carry number 2, the
// ELSEIF forms 3, ELSE 4 and ENDIF 5, so a new conditional form belongs with the number of its
// group. @B, @F and the function words have a null handler and are told apart by kind and number,
// as with 0 for @B and 1 for @F; nothing may call through their handler. The DIF forms reuse the
// Identical tests: IFDIF negates the result, while .ERRDIF reports when it is false.
KeywordRecord gMacroLayerTable[] = {
    KeywordRecord::Head(1, "INITCPU"),
    KeywordRecord::Entry(kAfter, "MACRO", 0, MacroDirective),
    KeywordRecord::Entry(kAfter, "EXPAND", 0, ExpandDirective),
    KeywordRecord::Entry(kDirective, "PURGE", 1, PurgeDirective),
    KeywordRecord::Entry(kDirective, "ENDP", 1, EndpDirective),
    KeywordRecord::Entry(kAfter, "TEXTEQU", 2, TextequDirective),
    KeywordRecord::Entry(kAfter, "SIZESTR", 1, SizestrDirective),
    KeywordRecord::Entry(kAfter, "INSTR", 1, InstrDirective),
    KeywordRecord::Entry(kAfter, "CATSTR", 2, CatstrDirective),
    KeywordRecord::Entry(kAfter, "SUBSTR", 2, SubstrDirective),
    KeywordRecord::Entry(kKeywordAnonymous, "@@", 0, AnonymousLabelDirective),
    KeywordRecord::Entry(kKeywordAnonymous2, "@B", 0, nullptr),
    KeywordRecord::Entry(kKeywordAnonymous2, "@F", 1, nullptr),
    KeywordRecord::Entry(kDirective, "IF", 2, Open<C::Expression, false>),
    KeywordRecord::Entry(kDirective, "IFE", 2, Open<C::Expression, true>),
    KeywordRecord::Entry(kDirective, "IFB", 2, Open<C::Blank, false>),
    KeywordRecord::Entry(kDirective, "IFNB", 2, Open<C::Blank, true>),
    KeywordRecord::Entry(kDirective, "IFDEF", 2, Open<C::Defined, false>),
    KeywordRecord::Entry(kDirective, "IFNDEF", 2, Open<C::Defined, true>),
    KeywordRecord::Entry(kDirective, "IFIDN", 2, Open<C::Identical, false>),
    KeywordRecord::Entry(kDirective, "IFIDNI", 2, Open<C::IdenticalNoCase, false>),
    KeywordRecord::Entry(kDirective, "IFDIF", 2, Open<C::Identical, true>),
    KeywordRecord::Entry(kDirective, "IFDIFI", 2, Open<C::IdenticalNoCase, true>),
    KeywordRecord::Entry(kDirective, "ELSEIF", 3, ElseIf<C::Expression, false>),
    KeywordRecord::Entry(kDirective, "ELSEIFE", 3, ElseIf<C::Expression, true>),
    KeywordRecord::Entry(kDirective, "ELSEIFB", 3, ElseIf<C::Blank, false>),
    KeywordRecord::Entry(kDirective, "ELSEIFNB", 3, ElseIf<C::Blank, true>),
    KeywordRecord::Entry(kDirective, "ELSEIFDEF", 3, ElseIf<C::Defined, false>),
    KeywordRecord::Entry(kDirective, "ELSEIFNDEF", 3, ElseIf<C::Defined, true>),
    KeywordRecord::Entry(kDirective, "ELSEIFIDN", 3, ElseIf<C::Identical, false>),
    KeywordRecord::Entry(kDirective, "ELSEIFIDNI", 3, ElseIf<C::IdenticalNoCase, false>),
    KeywordRecord::Entry(kDirective, "ELSEIFDIF", 3, ElseIf<C::Identical, true>),
    KeywordRecord::Entry(kDirective, "ELSEIFDIFI", 3, ElseIf<C::IdenticalNoCase, true>),
    KeywordRecord::Entry(kDirective, "ELSE", 4, ElseDirective),
    KeywordRecord::Entry(kDirective, "ENDIF", 5, EndifDirective),
    KeywordRecord::Entry(kDirective, ".ERR", 1, Forced<C::Always, true, ERR_Force>),
    KeywordRecord::Entry(kDirective, ".ERRE", 1, Forced<C::Expression, false, ERR_False>),
    KeywordRecord::Entry(kDirective, ".ERRNZ", 1, Forced<C::Expression, true, ERR_True>),
    KeywordRecord::Entry(kDirective, ".ERRB", 1, Forced<C::Blank, true, ERR_Blank>),
    KeywordRecord::Entry(kDirective, ".ERRNB", 1, Forced<C::Blank, false, ERR_NBlank>),
    KeywordRecord::Entry(kDirective, ".ERRDEF", 1, Forced<C::Defined, true, ERR_Define>),
    KeywordRecord::Entry(kDirective, ".ERRNDEF", 1, Forced<C::Defined, false, ERR_NDefine>),
    KeywordRecord::Entry(kDirective, ".ERRIDN", 1, Forced<C::Identical, true, ERR_Idn>),
    KeywordRecord::Entry(kDirective, ".ERRIDNI", 1, Forced<C::IdenticalNoCase, true, ERR_Idn>),
    KeywordRecord::Entry(kDirective, ".ERRDIF", 1, Forced<C::Identical, false, ERR_Dif>),
    KeywordRecord::Entry(kDirective, ".ERRDIFI", 1, Forced<C::IdenticalNoCase, false, ERR_Dif>),
    KeywordRecord::Entry(kDirective, "REPEAT", 1, RepeatDirective),
    KeywordRecord::Entry(kDirective, "FOR", 1, ForDirective),
    KeywordRecord::Entry(kDirective, "FORC", 1, ForcDirective),
    KeywordRecord::Entry(kDirective, "EXITM", 1, ExitmDirective),
    KeywordRecord::Entry(kDirective, ".NOLIST", 1, NoList),
    KeywordRecord::Entry(kDirective, ".LIST", 1, List),
    KeywordRecord::Entry(kDirective, ".NOLISTMACRO", 1, ListingSwitch<&ListingState::macroMode, kNoListMacro>),
    KeywordRecord::Entry(kDirective, ".LISTMACRO", 1, ListingSwitch<&ListingState::macroMode, kListMacro>),
    KeywordRecord::Entry(kDirective, ".LISTMACROALL", 1, ListingSwitch<&ListingState::macroMode, kListMacroAll>),
    KeywordRecord::Entry(kDirective, ".NOLISTIF", 1, ListingSwitch<&ListingState::conditionalMode, kNoListIf>),
    KeywordRecord::Entry(kDirective, ".LISTIF", 1, ListingSwitch<&ListingState::conditionalMode, kListIf>),
    KeywordRecord::Entry(kDirective, "ORG", 1, OrgDirective),
    KeywordRecord::Entry(kDirective, ".ALIGN", 1, AlignDirective),
    KeywordRecord::Entry(kKeywordFunction, "@FILESIZE", 4, nullptr),
    KeywordRecord::Entry(kKeywordFunction, "@SYS", 3, nullptr),
    KeywordRecord::Entry(kKeywordFunction, "@SIN_FF", 5, nullptr),
    KeywordRecord::Entry(kKeywordFunction, "@SET_GLOBAL_INT", 6, nullptr),
    KeywordRecord::Entry(kDirective, "LOCAL", 1, LocalDirective),
    KeywordRecord::End(),
};

// Holds no keyword but still needs its head and end to be registered. The registration below joins
// both calls with &&, so this table is entered only if the first call returned true.
KeywordRecord gSecondCpuTable[] = {
    KeywordRecord::Head(2, "INITCPU2"),
    KeywordRecord::End(),
};

// Both tables are entered in the table index when the program starts.
[[maybe_unused]] const bool gTablesEntered = RegisterKeywordTableHead(gMacroLayerTable) && RegisterKeywordTableHead(gSecondCpuTable);

// Protected files count as files here, whereas the listing code treats only kFrameSource as plain
// source.
bool IsFileFrame(const InputFrame& frame) { return frame.type == kFrameSource || frame.type == kFrameProtected; }

} // namespace

// Hands out the one static table, not a copy, so a change made through the pointer is seen by
// every assembler state.
KeywordRecord* MacroLayerKeywordTable() { return gMacroLayerTable; }
KeywordRecord* SecondCpuKeywordTable() { return gSecondCpuTable; }

// Creates the layer on first use, so callers never have to test for null.
MacroLayerState& Layer(AsmState& state)
{
    if (!state.macroLayer)
        state.macroLayer = std::make_shared<MacroLayerState>();
    return *state.macroLayer;
}

// A const state cannot create the layer, so the result is null until Layer has run for that state.
const MacroLayerState* LayerIfAny(const AsmState& state) { return state.macroLayer.get(); }

void InstallMacroLayer(AsmState& state)
{
    // Creates the layer up front, so LayerIfAny finds one from here on.
    Layer(state);
    state.syntax.hooks.anonymousLabel = AnonymousLabelOperand;
    state.syntax.hooks.findMacro = SplitAnonymousLabelWord;
    state.input.labelScopeEnd = [](AsmState& s, const InputFrame& frame, bool passOnly) {
        // Locals are released at the end of any frame, in either case of passOnly. Anonymous
        // labels are closed only when a file frame ends and passOnly is false, so the end of a
        // macro expansion leaves the @@ labels of the surrounding file open.
        ReleaseLocals(s, frame);
        if (!passOnly && IsFileFrame(frame))
            CloseAnonymousLabels(s, frame);
    };
    // Unlike the hooks that receive the state as an argument, this one captures it by reference.
    // The state has to stay at the same address for as long as the hook can be called, and a copy
    // of the hook still acts on this state.
    state.diag.skipMacroLine = [&state] { SkipSkippedLine(state); };
    StatementHooks& hooks = state.statements.hooks;
    hooks.expandMacro = [](AsmState& s) {
        SymbolRecord* macro = s.syntax.scanner.currentSymbol;
        // The macro is the symbol the scanner stands on, so this hook has to run before another
        // token is read. ExpandMacro below takes a reference, so this code relies on
        // EndStatementWith not returning here when the symbol is null.
        if (!macro)
            EndStatementWith(s, Syntax_Error);
        ExpandMacro(s, *macro);
    };
    hooks.macroLayerName = TextMacroStatement;
    // Turns the bool and output parameter of TextDirectiveHandler into a single pointer; null
    // tells the caller that the word is no text directive.
    hooks.textMacroKeyword = [](std::string_view word) -> DirectiveHandler {
        DirectiveHandler handler = nullptr;
        return TextDirectiveHandler(word, handler) ? handler : nullptr;
    };
    hooks.defineMacro = DefineMacroStatement;
}

// Assigns a fresh value into the existing object, so references obtained from Layer stay valid but
// see empty contents. The hooks live in the state, not in the layer, and stay installed.
void ResetMacroLayer(AsmState& state) { Layer(state) = MacroLayerState{}; }

} // namespace assembler
