/*
 * Turns input characters into tokens in state.token. ScanToken skips blanks and chooses by
 * character class between numbers, names and punctuation. ResolveName tries keywords, the macro
 * hook and the symbol records in that order, and may restart the scan on the text of a text macro.
 * The field kind set beforehand decides how far a name is taken: a plain scan only notes an
 * unresolved name, other kinds enter it as a symbol. After PushBackToken the next scan delivers
 * the same token and finishes what the plain scan put off.
 */
#include "assembler/token_scanner.h"

#include "scan_input.h"

#include "assembler/diagnostics.h"
#include "assembler/operators.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"

#include <string>

namespace assembler {

using namespace scan;

namespace {

constexpr int kTextMacroLimit = 20;

bool EndOfNumber(const AsmState& state, int c)
{
    // With the old syntax only a delimiter ends the text, so 1+2 is collected whole, fits no
    // number rule and becomes a name. With the new syntax characters from 0x80 up do not end it
    // either.
    if (state.syntax.scanner.oldSyntax)
        return (Class(state, c) & kCharDelimiter) != 0;
    return c == kEndOfInputChar || (c < 0x80 && !(Class(state, c) & kCharWord));
}

// The name's word: word characters, or with the old syntax everything up
// to a delimiter.
void ReadNameText(AsmState& state, std::string& word)
{
    // Appends to the word without clearing it; ScanToken has already put the first character
    // there.
    const bool old = state.syntax.scanner.oldSyntax;
    AdvanceWhile(
        state,
        [&](int c) {
            const uint32_t cls = Class(state, c);
            return c != kEndOfInputChar && (old ? (cls & kCharDelimiter) == 0 : (cls & kCharWord) != 0);
        },
        &word);
}

void SetRecordToken(AsmState& state, const SymbolRecord& record, uint8_t shownClass)
{
    AsmToken& token = state.token;
    token.scope = record.scope;
    token.flags = record.flags;
    token.tokenClass = shownClass;
    token.value = record.value;
    token.aux = record.definition;
}

// "Mark": referenced, and a reference of the current operand.
void Mark(AsmState& state, SymbolRecord& record)
{
    record.flags |= kSymbolReferenced;
    RecordReference(state, record);
}

uint32_t FieldKind(const AsmState& state) { return state.syntax.scanner.fieldKind; }

// Rule b: a record whose token carries no value.
void NoValueRule(AsmState& state, SymbolRecord& record)
{
    const uint32_t kind = FieldKind(state);
    if (kind == kFieldNone)
        return ReportUndefinedName(state, record);
    // The token keeps the record's value here, and no reference is recorded. The next test does
    // the same for two more field kinds while the segment kind is 1.
    if (kind == kFieldDirective)
        return;
    if ((kind == kFieldCreating || kind == kFieldDirectiveAll) && state.code.segmentKind == 1)
        return;
    // In the remaining field kinds the value must not leak into the token, so 0 stands in for it.
    state.token.value = 0;
    if (kind >= kFirstOperandField)
        Mark(state, record);
}

// A use of a value that is not final: a forward reference.
void ForwardUse(AsmState& state, SymbolRecord& record, uint32_t firstMarkingKind)
{
    const uint32_t kind = FieldKind(state);
    if (kind == kFieldNone)
        return ReportUndefinedName(state, record);
    // The record's present value may still change, so the token carries 0 and the recorded
    // reference stands for the use.
    state.token.value = 0;
    if (kind >= firstMarkingKind) {
        // Stored plus one, so that a use at address 0 still differs from 0.
        state.syntax.scanner.forwardUse = state.code.programCounter + 1;
        Mark(state, record);
    }
}

// Rule c: records of class 29 and above.
void ValuedRule(AsmState& state, SymbolRecord& record)
{
    // Needs the token already filled by SetRecordToken, as the class is read from there.
    if (state.token.tokenClass < kKindIceRegister)
        return;
    // An undefined record found again is a further forward use.
    if (record.Has(kSymbolNotFinal) || record.IsUndefined())
        return ForwardUse(state, record, kFirstOperandField);
    // Reached only with a final value, since a forward use has returned above.
    ApplyByteSelectSuffix(state);
    const uint32_t kind = FieldKind(state);
    if (kind == kFieldNone || kind >= kFirstOperandField)
        record.flags |= kSymbolReferenced;
}

// An unresolved name is entered as an undefined symbol (rule a follows).
void EnterUnresolved(AsmState& state)
{
    ScannerState& scanner = state.syntax.scanner;
    SymbolTable& symbols = state.syntax.symbols;
    // Asks for the record, the name and its closing NUL together before anything is created.
    if (!symbols.HasRoom(sizeof(SymbolRecord) + scanner.word.size() + 1))
        RaiseAsmError(state, Buffer_Over);
    SymbolRecord* record = symbols.Create(scanner.word, 0, scanner.insertBehind);
    // Without a record the token stays unresolved and the current symbol stays null.
    if (!record)
        return;
    scanner.currentSymbol = record;
    scanner.lookupResult = kLookupEntered;
    // The name is now a symbol; cleared so that a pushed-back token does not enter it a second
    // time.
    scanner.unresolvedPending = false;
    const uint32_t kind = FieldKind(state);
    if (kind == kFieldNone)
        return ReportUndefinedName(state, *record);
    if (kind >= kFirstOperandField)
        Mark(state, *record);
}

// Restart means that the name was replaced by text, so the scan must begin again on the new input.
enum class NameOutcome { Done, Restart };

NameOutcome ResolveName(AsmState& state, bool statementStart, int& expansions)
{
    ScannerState& scanner = state.syntax.scanner;
    AsmToken& token = state.token;
    const std::string& name = scanner.word;
    // A lone '&' collected as a name is turned back into the operator before any lookup.
    if (name == "&") {
        token = AsmToken{};
        token.tokenClass = kTokenOperator;
        token.value = OperatorWord(kOpAnd);
        token.aux = kOpAnd;
        return NameOutcome::Done;
    }
    if (const KeywordRecord* keyword = FindKeyword(state, name)) {
        scanner.currentKeyword = keyword;
        scanner.lookupResult = kLookupKeyword;
        token.scope = keyword->scope;
        token.flags = keyword->flags;
        token.tokenClass = keyword->kind;
        token.value = keyword->value;
        token.aux = 0; // the handler is reached through the current keyword
        ApplyByteSelectSuffix(state);
        return NameOutcome::Done;
    }
    // A hook that answers true has settled the name, and the token is used as the hook left it.
    if (state.syntax.hooks.findMacro && state.syntax.hooks.findMacro(state, name))
        return NameOutcome::Done;

    SymbolTable& symbols = state.syntax.symbols;
    for (uint32_t offset : symbols.Named(name)) {
        SymbolRecord& record = *symbols.At(offset);
        const Visibility visibility = VisibilityOf(state, record, statementStart);
        switch (visibility) {
        case Visibility::Skip:
            continue;
        case Visibility::SkipRemember:
            // The last record passed over this way wins, and EnterUnresolved hands it to Create as
            // the place for the new name.
            if (scanner.currentProcScope == 0)
                scanner.insertBehind = &record;
            continue;
        case Visibility::TextMacro: {
            // The count runs through one ScanToken call. Without the limit a macro whose text
            // names itself would restart for ever.
            if (++expansions > kTextMacroLimit) {
                RaiseAsmError(state, Over_TextEqu);
                return NameOutcome::Done;
            }
            PushTextFrame(state, name.size(), TextOfTextMacro(state, record));
            return NameOutcome::Restart;
        }
        default:
            // Leaves only the switch; the record is accepted and handled below it.
            break;
        }
        scanner.currentSymbol = &record;
        SetRecordToken(state, record, BaseKind(record.kind));
        if (visibility == Visibility::NoValue)
            NoValueRule(state, record);
        else if (visibility == Visibility::Valued)
            ValuedRule(state, record);
        return NameOutcome::Done;
    }

    scanner.lookupResult = kLookupUnresolved;
    token = AsmToken{};
    token.tokenClass = kTokenUnresolved;
    // The caller may be about to define this name, so it is not entered yet. If the token is
    // pushed back and scanned with another field kind, FinishPushedBack enters it.
    if (FieldKind(state) == kFieldPlain) {
        scanner.unresolvedPending = true;
        return NameOutcome::Done;
    }
    EnterUnresolved(state);
    return NameOutcome::Done;
}

void SetOperator(AsmState& state, uint8_t id)
{
    state.token = AsmToken{};
    state.token.tokenClass = kTokenOperator;
    state.token.value = OperatorWord(id);
    state.token.aux = id;
}

// The longest operator that starts with `first` (already consumed).
void ScanOperator(AsmState& state, char first)
{
    std::string text(1, first);
    for (;;) {
        const int c = Current(state);
        // The text grows only while the longer form is itself an operator, so each shorter form on
        // the way must be one too: "<<=" is reached through "<" and "<<".
        if (c <= 0 || c > 0x7F || FindOperator(text + static_cast<char>(c)) == kOperatorCount)
            break;
        text += static_cast<char>(c);
        Advance(state);
    }
    SetOperator(state, FindOperator(text));
}

void ScanCharConstant(AsmState& state)
{
    const int c = Advance(state);
    // A line end or the end of the input is not stepped over, so it still ends the statement after
    // the error.
    bool bad = c == kEndOfLineChar || c == kEndOfInputChar;
    if (!bad) {
        // For 'A' the character 65 is held in c, the next one must be the closing quote, and one
        // more step passes it.
        bad = Advance(state) != '\'';
        if (!bad)
            Advance(state);
    }
    state.token = AsmToken{};
    state.token.tokenClass = kTokenNumber;
    state.token.value = bad ? 0 : static_cast<uint32_t>(c);
    if (!bad)
        return;
    // A plain scan reports the error and goes on with a number token of value 0; with other field
    // kinds the statement is abandoned.
    if (FieldKind(state) == kFieldPlain)
        ReportError(state, Bad_Char);
    else
        ThrowAsmError(state, Bad_Char);
}

// Rescan means that only a comment was passed and there is no token yet.
enum class Punctuation { Token, Rescan };

Punctuation ScanPunctuation(AsmState& state, int c)
{
    switch (c) {
    case '!':
        // Kept apart from ScanOperator because a lone '!' is delivered as punctuation and not as
        // an operator.
        if (Advance(state) == '=') {
            Advance(state);
            SetOperator(state, kOpNotEqual);
        } else {
            SetPunctuation(state, '!');
        }
        return Punctuation::Token;
    case '/':
        switch (Advance(state)) {
        case '/': SkipToLineEnd(state); return Punctuation::Rescan;
        // The star is consumed first, so that it cannot count as the start of the closing mark.
        case '*': Advance(state); SkipBlockComment(state); return Punctuation::Rescan;
        default: ScanOperator(state, '/'); return Punctuation::Token;
        }
    case '*':
        if (Advance(state) == '/')
            ThrowAsmError(state, Detrop_MarkEnd);
        ScanOperator(state, '*');
        return Punctuation::Token;
    case '%': case '&': case '+': case '-': case '<': case '=': case '>': case '^': case '|':
        Advance(state);
        ScanOperator(state, static_cast<char>(c));
        return Punctuation::Token;
    case '\'':
        ScanCharConstant(state);
        return Punctuation::Token;
    case ';':
        if (state.syntax.scanner.lineMode == 2) {
            Advance(state);
            SetPunctuation(state, kEndOfLineChar);
            return Punctuation::Token;
        }
        // The line end stays current, and the rescan turns it into the end-of-line token.
        SkipToLineEnd(state);
        return Punctuation::Rescan;
    default:
        Advance(state);
        SetPunctuation(state, c);
        return Punctuation::Token;
    }
}

// A number text, or a name when it fits no number rule.
NameOutcome ScanNumberOrName(AsmState& state, bool statementStart, int& expansions)
{
    std::string& word = state.syntax.scanner.word;
    word.clear();
    AdvanceWhile(state, [&](int c) { return !EndOfNumber(state, c); }, &word);
    // The test is for a present value, not a non-zero one, so the text 0 is a number too.
    if (const std::optional<uint32_t> value = NumberTextValue(state, word)) {
        state.token = AsmToken{};
        state.token.tokenClass = kTokenNumber;
        state.token.value = *value;
        return NameOutcome::Done;
    }
    return ResolveName(state, statementStart, expansions);
}

// Finishes what a plain scan deferred for a token delivered again.
void FinishPushedBack(AsmState& state)
{
    ScannerState& scanner = state.syntax.scanner;
    if (state.token.tokenClass == kTokenUnresolved && scanner.unresolvedPending) {
        EnterUnresolved(state);
        return;
    }
    SymbolRecord* record = scanner.currentSymbol;
    // Keywords and numbers leave no current symbol, and records below this kind need nothing more.
    if (!record || BaseKind(record->kind) < kKindIceRegister)
        return;
    if (record->Has(kSymbolNotFinal) || record->IsUndefined()) {
        // The marking limit is kFieldDirective here, where ValuedRule passes kFirstOperandField.
        ForwardUse(state, *record, kFieldDirective);
    } else if (FieldKind(state) != kFieldCreating) {
        record->flags |= kSymbolReferenced;
    }
}

} // namespace

void ScanToken(AsmState& state)
{
    ScannerState& scanner = state.syntax.scanner;
    // Returns before the resets below, as FinishPushedBack needs the symbol, the pending flag and
    // the insert place left by the first scan. A single flag means that only one token can be held
    // back.
    if (scanner.pushedBack) {
        scanner.pushedBack = false;
        if (FieldKind(state) != kFieldPlain)
            FinishPushedBack(state);
        return;
    }
    // Has to be read before the token is overwritten. It keeps its value through macro restarts,
    // so replaced text is judged by the same preceding token as the name.
    const bool statementStart = AtStatementStart(state.token);
    scanner.blankSeen = false;
    scanner.scanFieldKind = scanner.fieldKind;
    scanner.lookupResult = kLookupNothing;
    scanner.currentSymbol = nullptr;
    scanner.currentKeyword = nullptr;
    scanner.insertBehind = nullptr;
    scanner.unresolvedPending = false;
    int expansions = 0;
    for (;;) {
        int c = Current(state);
        while (IsBlank(c) || (c == kEndOfLineChar && scanner.lineMode == 2)) {
            scanner.blankSeen = true;
            c = Advance(state);
        }
        if (c == kEndOfLineChar) {
            Advance(state);
            SetPunctuation(state, kEndOfLineChar);
            return;
        }
        if (c == kEndOfInputChar) {
            state.token = AsmToken{};
            state.token.tokenClass = kTokenEndOfLine;
            // Nothing is consumed, so scanning again at the end of the input gives this token
            // again.
            state.token.value = kEndOfInput;
            return;
        }
        const uint32_t cls = Class(state, c);
        NameOutcome outcome;
        // Digits are tested before letters and the old syntax's start characters, so a text like
        // 12AB gets its chance as a number first.
        if (cls & kCharDigit) {
            outcome = ScanNumberOrName(state, statementStart, expansions);
        } else if ((cls & kCharLetter) || ((cls & kCharPrefix) && statementStart)
                   || (scanner.oldSyntax && (cls & kCharOldSyntaxStart))) {
            scanner.word.assign(1, static_cast<char>(c));
            Advance(state);
            ReadNameText(state, scanner.word);
            outcome = ResolveName(state, statementStart, expansions);
        } else {
            if (ScanPunctuation(state, c) == Punctuation::Rescan)
                continue;
            return;
        }
        if (outcome == NameOutcome::Done)
            return;
        // The remembered place belonged to the name that was just replaced and must not serve the
        // name read next.
        scanner.insertBehind = nullptr;
    }
}

void NextToken(AsmState& state)
{
    // The field kind stays set after the call, so a later direct ScanToken still uses it.
    state.syntax.scanner.fieldKind = kFieldPlain;
    ScanToken(state);
}

void NextTokenCreating(AsmState& state)
{
    state.syntax.scanner.fieldKind = kFieldCreating;
    ScanToken(state);
}

// Only sets a flag: the token stays in state.token and must not be changed before the next scan.
void PushBackToken(AsmState& state) { state.syntax.scanner.pushedBack = true; }

void SetLeadBytes(AsmState& state, const LeadByteSet& leadBytes)
{
    state.syntax.scanner.leadBytes = leadBytes;
    // The class table is derived from the lead bytes, so both are replaced together; otherwise
    // double-byte characters would be split by the old set.
    state.syntax.scanner.charClass = MakeCharClassTable(leadBytes);
}

} // namespace assembler
