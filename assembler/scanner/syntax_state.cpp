/*
 * Prepares the syntax part of the assembler state. The constructor sets up what outlasts a reset:
 * the lead bytes, the character classes and the field kinds. ResetSyntaxState clears what belongs
 * to one assembly and leaves those three alone. It also empties the keyword buckets, so keyword
 * tables have to be registered again before names are scanned.
 */
#include "assembler/syntax_state.h"

#include "assembler/asm_state.h"
#include "assembler/field_kinds.h"
#include "assembler/token_scanner.h"

namespace assembler {

SyntaxState::SyntaxState(SimulatorMemory& memory) : symbols(memory)
{
    scanner.leadBytes = CodePage936LeadBytes();
    // Built from the lead bytes, so it must follow their assignment.
    scanner.charClass = MakeCharClassTable(scanner.leadBytes);
    // The operations of the operand field kinds are fixed for the whole run.
    RegisterFieldKinds(fieldKinds);
}

void ResetSyntaxState(AsmState& state)
{
    SyntaxState& syntax = state.syntax;
    syntax.symbols.Reset();
    syntax.types.Clear();
    // Only the chain heads are cleared. The old links inside the records do no harm, as
    // EnterKeyword overwrites them when a record is entered again.
    syntax.keywordBuckets.fill(nullptr);
    ScannerState& scanner = syntax.scanner;
    scanner.oldSyntax = true;
    scanner.lineMode = 0;
    scanner.pushedBack = false;
    scanner.fieldKind = kFieldPlain;
    scanner.currentSymbol = nullptr;
    scanner.currentKeyword = nullptr;
    scanner.insertBehind = nullptr;
    scanner.unresolvedPending = false;
    scanner.currentProcScope = 0;
    scanner.moduleAssembly = false;
    scanner.word.clear();

    FixupState& fixups = syntax.fixups;
    fixups.nodes->ReleaseAll();
    fixups.referenceTarget = nullptr;
    fixups.suffixState = 5;
    fixups.ramSymbols.fill(0);
    fixups.dataSymbolChain = 0;
    fixups.laterConstants.clear();
    fixups.structuredFlag = 0;
    fixups.relocations.clear();

    EvalState& eval = syntax.eval;
    eval.forwardCount = 0;
    eval.lastForward = false;
    eval.noteConstant = false;
    eval.pendingConstant = nullptr;
    eval.moduleAddressReferences.clear();
    syntax.search = SearchState{};
    // Only this field of the debug state is reset; debug.active keeps its value and goes on
    // deciding whether RegisterKeywordTable enters anything.
    syntax.debug.inspectedSymbol = 0;
    // An error inside an expression wrapper skips just the next token.
    state.diag.skipOneToken = [&state] { NextToken(state); };
}

} // namespace assembler
