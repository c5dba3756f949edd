// The state of the scanner, the symbol table, the fixups and the evaluator,
// kept in AsmState::syntax for the whole run.
#pragma once

#include "assembler/char_classes.h"
#include "assembler/keyword_record.h"
#include "assembler/node_pool.h"
#include "assembler/operand_fixups.h"
#include "assembler/reference_list.h"
#include "assembler/symbol_table.h"
#include "assembler/type_table.h"
#include "chip_description/chip_description.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace assembler {

struct AsmState;
struct AsmToken;

// Field kinds under which the scanner works; 5..134 are operand field kinds.
enum FieldKindMode : uint32_t {
    kFieldNone = 0,     // undefined names are reported
    kFieldPlain = 1,    // NextToken
    kFieldCreating = 2, // NextTokenCreating
    kFieldDirective = 3,
    kFieldDirectiveAll = 4, // also sees kind-14 records
    kFirstOperandField = 5,
    kFirstTypedField = 107, // add and subtract check operand classes
};
inline constexpr int kFieldKindCount = 135;

// The three operations of an operand field kind.
struct FieldKindOps {
    void (*enter)(AsmState& state, uint32_t kind) = nullptr;               // sets the scan's field kind
    void (*check)(AsmState& state, uint32_t& value, uint8_t operandClass) = nullptr; // converts a known value
    void (*patch)(AsmState& state, const FixupRecord& fixup) = nullptr;    // fills a word later
};

enum LookupResult : int {
    kLookupNothing = 1,
    kLookupKeyword = 2,
    kLookupUnresolved = 3,
    kLookupEntered = 4,
};

struct ScannerState {
    CharClassTable charClass{};
    LeadByteSet leadBytes; // the double-byte setting (code page 936 by default)
    uint32_t fieldKind = kFieldPlain;   // CurrentFieldKind
    uint32_t scanFieldKind = kFieldPlain; // the field kind when the scan began
    bool oldSyntax = true;              // OldSyntaxFlag
    int lineMode = 0;                   // 2 while the macro layer collects lines
    bool pushedBack = false;            // TokenPushedBack
    bool blankSeen = false;
    int lookupResult = kLookupNothing;
    SymbolRecord* currentSymbol = nullptr; // CurrentSymbol
    const KeywordRecord* currentKeyword = nullptr;
    SymbolRecord* insertBehind = nullptr; // same-named record of another scope
    uint32_t lastHash = 0;
    uint32_t forwardUse = 0;            // program counter + 1 of a forward use
    std::string word;                   // the text of the last number or name
    uint16_t currentProcScope = 0;      // CurrentProcScope
    bool moduleAssembly = false;        // ModuleAssemblyFlag
    bool unresolvedPending = false;     // a plain scan left a name unentered
};

// What the macro layer and the procedures provide; unset hooks mean none.
struct SyntaxHooks {
    // A macro name: fills the token and answers true.
    std::function<bool(AsmState&, std::string_view name)> findMacro;
    // The text a kind-23 record produces; the macro layer keeps it alive
    // until its input frame ends.
    std::function<std::string_view(AsmState&, SymbolRecord&)> textFunction;
    // "@B"/"@F" (a keyword of kind 12 or 17 is current): fills `operand`;
    // answers true for a forward reference.
    std::function<bool(AsmState&, AsmToken& operand)> anonymousLabel;
    // A local of kind 42, 87, 88, 90, 92, 93, 95 lies in scope now.
    std::function<bool(const SymbolRecord&)> procContainsPc;
    std::function<bool(const SymbolRecord&)> procContainsCurrentLine;
    // The procedure whose code range holds an address, or none.
    std::function<const SymbolRecord*(uint32_t address)> procedureAt;
};

// Where the debugger stands while it holds the build's symbols.
struct DebugView {
    bool active = false;         // a session holds the symbols
    bool buildSucceeded = false; // the symbols of the last build are current
    uint32_t pc = 0;
    std::vector<uint8_t> parentScopes; // a byte per scope
    uint32_t inspectedSymbol = 0; // pool offset of the symbol described last, 0 for none
};

// A reference of a relocatable module that the link patches with `value`
// moved by the module's load base.
struct ModuleAddressReference {
    uint32_t address; // of the referring word
    uint32_t value;
    uint32_t descriptor; // of the field
    uint32_t ordinal;    // of the word at the address (FixupRecord::ordinal)
};

// A fixup that an operand of the statement left: a record of a symbol's
// reference list or, when `record` is null, the relocatable module's
// reference at `moduleReference`.
struct OperandFixup {
    OperandNumber operand = 0; // the operand that waits for the value
    FixupRecord* record = nullptr;
    size_t moduleReference = 0;
    const char* name = ""; // of the symbol waited for: its record's, which stays for the build
};

// While the matcher reads an operand (`open`), the fixups it leaves, to be
// moved to where the instruction places the operand's field.
struct OperandFixupJournal {
    OperandNumber open = kNoOperand;
    std::vector<OperandFixup> fixups;

    // Inline: the matcher calls these for every statement and operand.
    // A new statement: no operand read yet.
    void Clear()
    {
        open = kNoOperand;
        fixups.clear();
    }
    // The fixups that the reading of `operand` leaves are noted from here...
    void Begin(OperandNumber operand) { open = operand; }
    // ...to here; true when it left any.
    bool End(OperandNumber operand)
    {
        open = kNoOperand;
        for (const OperandFixup& fixup : fixups)
            if (fixup.operand == operand)
                return true;
        return false;
    }
};

struct FixupState {
    std::unique_ptr<NodePool> nodes = MakeReferenceNodePool();
    SymbolRecord* referenceTarget = nullptr;
    uint32_t suffixState = 5; // 5: no byte-select suffix in the operand
    uint32_t patchValue = 0;  // PatchValue
    uint8_t patchClass = 0;   // PatchClass
    // The value stood before the statement that refers to it (another
    // module's): a field takes a negative number as a known operand does.
    bool patchKnownBefore = false;
    // Undefined names that a constant operand took as RAM addresses (pool
    // offsets): defined as constants, they become data symbols.
    std::unordered_set<uint32_t> laterConstants;
    std::array<uint32_t, 512> ramSymbols{}; // first symbol per RAM address (pool offsets)
    uint32_t dataSymbolChain = 0;
    int structuredFlag = 0;
    std::vector<RelocationPair> relocations; // module relocation list
    OperandFixupJournal operandFixups;
};

struct EvalState {
    int nesting = 0;            // evaluations running inside each other
    int forwardCount = 0;
    bool lastForward = false;   // published by the evaluation that ended last
    bool noteConstant = false;
    // The constant, or the name that comes later, that a constant operand's
    // expression begins with.
    SymbolRecord* pendingConstant = nullptr;
    uint32_t lastExpressionValue = 0;
    uint32_t globalInt = 0;     // @SET_GLOBAL_INT: kept for the whole run, never reset
    std::vector<ModuleAddressReference> moduleAddressReferences;
};

struct SearchState {
    uint32_t mode = 0;
    uint8_t kind = '@';
    unsigned bucket = 0;
    SymbolRecord* next = nullptr;
    bool started = false;
};

struct SyntaxState {
    explicit SyntaxState(SimulatorMemory& memory);

    ScannerState scanner;
    SymbolTable symbols;
    TypeTable types; // structure types and typed variables; module files bring them
    std::array<const KeywordRecord*, 1024> keywordBuckets{};
    std::vector<SuffixEntry> suffixes; // the chip's byte-select suffixes
    std::array<FieldKindOps, kFieldKindCount> fieldKinds{};
    FixupState fixups;
    EvalState eval;
    SearchState search;
    SyntaxHooks hooks;
    DebugView debug;
};

// The reset of every assembly: empty pool and hashes, old syntax on.
void ResetSyntaxState(AsmState& state);

} // namespace assembler
