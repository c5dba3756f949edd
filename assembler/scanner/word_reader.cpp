// ReadWord: one word by the rules of a directive (names, file names,
// module paths), keeping double-byte characters whole.
#include "assembler/token_scanner.h"

#include "scan_input.h"

#include "assembler/diagnostics.h"
#include "assembler/keyword_record.h"

#include <string>

namespace assembler {

using namespace scan;

namespace {

// Text macro expansions allowed within one ReadWord call. The 20th still goes through and the 21st
// raises Over_TextEqu, which stops macros that name each other in a circle.
constexpr int kTextMacroLimit = 20;

// The sign test comes first so that a negative character value is not looked up by Class.
bool IsLead(const AsmState& state, int c) { return c >= 0 && (Class(state, c) & kCharLeadByte) != 0; }

// Appends the character, with the byte after it when it is a lead byte.
void TakeChar(AsmState& state, std::string& word)
{
    const int c = Current(state);
    word += static_cast<char>(c);
    const int next = Advance(state);
    // The byte after a lead byte is taken without being classified, since on its own it could look
    // like a separator and cut the character in two. An end marker is left in place for the caller
    // to see.
    if (IsLead(state, c) && next != kEndOfInputChar && next != kEndOfLineChar) {
        word += static_cast<char>(next);
        Advance(state);
    }
}

bool EndsFileName(const AsmState& state, int c, bool modulePath)
{
    // The end markers are tested before Class, so the lookup below sees ordinary characters.
    if (c == kEndOfInputChar || c == kEndOfLineChar)
        return true;
    const uint32_t cls = Class(state, c);
    if (cls & (kCharBracket | kCharComma | kCharBlank | kCharLineEnd))
        return true;
    // A colon ends the module path a:b after a. In file name mode this line ends nothing and the
    // class test alone decides.
    return modulePath && (c == '[' || c == ']' || c == ':');
}

// The first record the scanner could see under the name (kind 14 never).
SymbolRecord* VisibleSymbol(AsmState& state, std::string_view name)
{
    SymbolTable& symbols = state.syntax.symbols;
    for (uint32_t offset : symbols.Named(name)) {
        SymbolRecord& record = *symbols.At(offset);
        if (record.kind == kKindInvisible)
            continue;
        const Visibility visibility = VisibilityOf(state, record, false);
        if (visibility != Visibility::Skip && visibility != Visibility::SkipRemember)
            return &record;
    }
    return nullptr;
}

void CheckNewName(AsmState& state, int mode)
{
    const std::string& name = state.syntax.scanner.word;
    SymbolRecord* visible = VisibleSymbol(state, name);
    // A keyword is refused as a new name only while no visible symbol bears it.
    if (!visible && FindKeyword(state, name))
        ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk | kReportEndStatement,
                        Var_Keyword, {name});
    // Public names stop here; the search for an earlier definition in the same procedure scope is
    // for local names.
    if (mode != kWordLocalName)
        return;
    const uint16_t scope = state.syntax.scanner.currentProcScope;
    for (uint32_t offset : state.syntax.symbols.Named(name)) {
        const SymbolRecord& record = *state.syntax.symbols.At(offset);
        if (record.scope != scope)
            continue;
        // Kinds outside these four give -1 and pass without a report.
        const int index = record.kind == 'W' ? Proc_P_Redefined
                          : (record.kind == 'X' || record.kind == 'Z' || record.kind == '*') ? Var_Redefined
                                                                                              : -1;
        if (index >= 0)
            ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk | kReportEndStatement,
                            index, {name});
    }
}

// Leading blanks and comments; false when the next thing ends the word
// search (it is then the current token).
bool ReachWord(AsmState& state)
{
    if (SkipBlanksAndComments(state)) {
        SetPunctuation(state, '/');
        return false;
    }
    const int c = Current(state);
    if (c == kEndOfInputChar) {
        SetPunctuation(state, -1);
        return false;
    }
    // In line mode 2 the line end is not consumed here and ReachWord answers true, so ReadWord
    // itself meets the marker.
    if (c == kEndOfLineChar && state.syntax.scanner.lineMode != 2) {
        Advance(state);
        SetPunctuation(state, kEndOfLineChar);
        return false;
    }
    if (c == ',') {
        Advance(state);
        SetPunctuation(state, ',');
        return false;
    }
    // In line mode 2 the token is set to the line end here; in other modes it stays as
    // SkipRestAndEndLine left it.
    if (c == ';') {
        SkipRestAndEndLine(state);
        if (state.syntax.scanner.lineMode == 2)
            SetPunctuation(state, kEndOfLineChar);
        return false;
    }
    return true;
}

} // namespace

// Returns true with the text in scanner.word and the token still unresolved, or false when no word
// stood there or the macros ran too deep. The word is cleared only after ReachWord succeeds, so
// after an early false it still holds older text and must not be used.
bool ReadWord(AsmState& state, int mode)
{
    std::string& word = state.syntax.scanner.word;
    for (int expansions = 0;;) {
        state.token = AsmToken{};
        state.token.tokenClass = kTokenUnresolved;
        if (!ReachWord(state))
            return false;
        word.clear();
        const int c = Current(state);
        if (mode == kWordFileName || mode == kWordModulePath) {
            // A bracket is a word of its own; the loop below would stop on it at once and yield
            // nothing.
            if (Class(state, c) & kCharBracket) {
                TakeChar(state, word);
            } else {
                while (!EndsFileName(state, Current(state), mode == kWordModulePath))
                    TakeChar(state, word);
            }
            if (mode == kWordModulePath)
                return true;
            SymbolRecord* visible = VisibleSymbol(state, word);
            if (!visible || visible->kind != kKindTextMacro)
                return true;
            if (++expansions > kTextMacroLimit) {
                RaiseAsmError(state, Over_TextEqu);
                return false;
            }
            // The macro's text becomes the next input and the loop reads again, so a macro whose
            // text names another macro is followed further, with expansions counting across the
            // rounds.
            PushTextFrame(state, word.size(), TextOfTextMacro(state, *visible));
            continue;
        }
        // A character that cannot start a name is consumed and becomes the punctuation token.
        if (!(Class(state, c) & kCharLetter) && !IsLead(state, c)) {
            Advance(state);
            SetPunctuation(state, c);
            return false;
        }
        while (Current(state) != kEndOfInputChar
               && ((Class(state, Current(state)) & kCharWord) || IsLead(state, Current(state))))
            TakeChar(state, word);
        if (mode == kWordLocalName || mode == kWordPublicName)
            CheckNewName(state, mode);
        return true;
    }
}

} // namespace assembler
