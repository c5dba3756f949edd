// Procedures: calls of a procedure by name, ENDP, the end-of-assembly check,
// the notes on symbols nothing refers to and the call tree.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

struct AsmState;
struct SymbolRecord;

inline constexpr uint8_t kKindProcedure = 47;       // '/'
inline constexpr uint8_t kKindExternProcedure = 48; // '0': declared, defined elsewhere
// The kinds the notes on unused symbols give a name nothing refers to.
inline constexpr uint8_t kKindBypassed = 49;
inline constexpr uint8_t kKindUnused = 50;
inline constexpr uint8_t kProcedureUsed = 0x01;
inline constexpr uint8_t kProcedureBypass = 0x02;
inline constexpr uint8_t kProcedureModuleReferenced = 0x10;

enum ParameterMode : uint8_t {
    kByValue = 0,
    kDefaultMemoryName = 1,
    kDefaultConstant = 2,
    kByReference = 4,
    kByReferenceDefaultMemoryName = 5,
};

struct FormalParameter {
    uint8_t mode = kByValue;
    uint8_t typeCode = 0;
    bool hasDefault = false;
    uint32_t defaultValue = 0;
    bool operator==(const FormalParameter&) const = default;
};

struct CallerNode {
    uint16_t caller = 0; // the calling procedure's index, 0 outside any procedure
    uint16_t depth = 0;  // the structured-block depth at the call
    bool operator==(const CallerNode&) const = default;
};

struct ProcedureRecord {
    uint32_t symbol = 0; // pool offset of the procedure's symbol
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t localNeed = 0;
    uint32_t calledCount = 0; // procedures it calls
    uint32_t firstCall = 0;   // packed position of its first call statement, 0 before one
    std::vector<FormalParameter> parameters;
    std::vector<CallerNode> callers; // newest first
};

// An argument handed to the chip: its text position and the PC of the call.
struct CallArgument {
    uint32_t parameter = 0;
    uint32_t position = 0;
    uint32_t programCounter = 0;
    bool useDefault = false;
};

// What the chip would emit; empty in this system.
struct ProcedureHooks {
    std::function<void(AsmState&, const FormalParameter&, const CallArgument&)> passArgument;
    std::function<void(AsmState&, const ProcedureRecord&, const std::vector<CallArgument>&)> call;
    std::function<void(AsmState&)> end;
};

struct ProcedureState {
    uint32_t current = 0; // 1-based index of the open procedure, 0 when none
    std::vector<ProcedureRecord> procedures; // in definition order
    ProcedureHooks hooks;
};

void ResetProcedures(AsmState& state);
// Enters a procedure record for a symbol (module files bring them in).
// Answers its 1-based index.
uint32_t AddProcedure(AsmState& state, SymbolRecord& symbol, std::vector<FormalParameter> parameters);
ProcedureRecord* FindProcedure(AsmState& state, const SymbolRecord& symbol);

// A statement that starts with a procedure's name; none at the end of an assembly.
void ProcedureStatement(AsmState& state, SymbolRecord* procedure);
bool ProcedurePrecheck(AsmState& state);
void EndpDirective(AsmState& state, SymbolRecord* label);

// A0114 at the first call statement of each external procedure that only
// call statements use and nothing defines (after the unresolved names were
// reported at their references). Nothing in a module build: the link checks.
void ReportUnresolvedCalls(AsmState& state);

// The notes on symbols nothing refers to. `moduleFlags` holds a byte per
// symbol in list order (top bit: referenced by a module), or is empty.
void ReportUnusedSymbols(AsmState& state, const std::vector<uint8_t>& moduleFlags = {});
void NoteBypassedSymbol(AsmState& state, SymbolRecord& symbol);

// The call tree, walked depth-first. The visitor receives each node with
// its level below the start level and answers the item it made, which
// becomes the parent of the node's children.
struct CallTreeItem {
    std::string name;   // the procedure's or label's name, else "0x%X"
    uint32_t data = 0;  // the address; bit 31 set for a recursive call
    int level = 0;
};
class CallTreeVisitor {
public:
    virtual ~CallTreeVisitor() = default;
    // Answers a handle of the inserted item (the parent handle of its children).
    virtual uintptr_t InsertItem(uintptr_t parent, const CallTreeItem& item, int image) = 0;
    // The items of a finished path are collapsed.
    virtual void CollapseItem(uintptr_t item) = 0;
};
void BuildCallTreeMain(AsmState& state, CallTreeVisitor& tree, uintptr_t parent, int image);
void BuildCallTreeInterrupt(AsmState& state, CallTreeVisitor& tree, uintptr_t parent, int image);
// Adds a call-tree node for `address` under `parent` (0: under the root). No
// statement of this system adds one; a chip's call hook would.
uint16_t AddCallTreeNode(AsmState& state, uint16_t parent, uint32_t address);

} // namespace assembler
