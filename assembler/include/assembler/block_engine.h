// The engine of structured statements: the stack of open blocks, the lists
// of pending jump places and the fixed pool of small list nodes that the
// lists, the engine's stacks and the call tree are made of.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace assembler {

struct AsmState;

inline constexpr uint32_t kEngineNodeCount = 4096;
inline constexpr uint16_t kFreeEngineNode = 0xFFFF;

enum BlockKind : int {
    kNoBlock = 0,
    kRoutineBlock = 1,
    kIfBlock = 2,
    kPlainIfBlock = 3, // an IF without its messages
    kSwitchBlock = 4,
    kRepeatBlock = 5,
    kWhileBlock = 6,
};

// {next, previous (first child in the call tree), value}; index 0 is never used.
struct EngineNode {
    uint16_t next = kFreeEngineNode;
    uint16_t previous = 0;
    uint32_t value = 0;
};
static_assert(sizeof(EngineNode) == 8);

struct EngineList {
    uint16_t first = 0;
    uint16_t last = 0;
    uint16_t count = 0;
};

// The words of the innermost open block.
struct BlockWords {
    uint32_t start = 0;          // the code address where the block began
    uint32_t loopHead = 0xFFFFFFFF;
    uint32_t exitPlace = 0xFFFFFFFF;
    uint32_t defaultPlace = 0xFFFFFFF0; // -16: no .DEFAULT yet
    uint32_t caseMin = 0x80000000;
    uint32_t caseMax = 0x80000000;
};

enum BranchList : int { kTrueBranches = 0, kFalseBranches = 1, kEndBranches = 2, kElseBranches = 3 };

inline constexpr uint32_t kUnknownTarget = 0xFFFFFFFF;

// What the chip would supply; empty in this system.
struct BlockEngineHooks {
    // Reads a condition and emits the code that jumps when it is false: to
    // `falseTarget` when known, else each jump's place goes on `pendingFalse`.
    // False when the condition was refused (already reported).
    std::function<bool(AsmState&, uint32_t falseTarget, EngineList& pendingFalse)> parseCondition;
    // The jump word for a target (a forward jump is emitted as "jmp $").
    std::function<uint32_t(uint32_t)> value = [](uint32_t v) { return v; };
    std::function<void(AsmState&, uint16_t word)> emitJump;
    // UNTILDZ (1) and UNTILIZ (0): count and branch back to the loop head.
    std::function<void(AsmState&, uint32_t loopHead, int decrement)> countAndBranch;
    std::function<void(AsmState&)> switchOperand;
    // Reads a .CASE value; false when refused (already reported).
    std::function<bool(AsmState&, int32_t& value)> caseValue;
    // Emits the selection code from the SWITCH block's case values.
    std::function<void(AsmState&)> buildSelection;
};

struct BlockEngineState {
    std::array<EngineNode, kEngineNodeCount> nodes{};
    uint32_t usedNodes = 0;
    uint16_t allocPosition = 1;

    int currentKind = kNoBlock;
    int depth = 0;        // open blocks
    int maxDepth = 0;     // deepest nesting since the routine began
    int routineDepth = -1; // the depth at which the routine block was opened
    int pendingCloses = 0;
    int followUp = 0;     // the dispatcher's follow-up check
    BlockWords words;
    std::array<EngineList, 4> branches{};
    EngineList exits;
    EngineList continues;
    EngineList caseValues;
    EngineList kindStack;  // the enclosing kinds
    EngineList wordStack;  // the enclosing words and list headers
    uint16_t callTreeRoot = 0;
    BlockEngineHooks hooks;
};

void ResetBlockEngine(AsmState& state);
void PushBlock(AsmState& state, int kind);
void PopBlock(AsmState& state);
// Pops every open block down to and including the routine block and
// reports each unclosed statement block at the place where it began.
void CloseBlocks(AsmState& state);
void ClosePendingBlocks(AsmState& state);
// True when no block or only the routine block is open.
bool NoOpenBlock(AsmState& state);

// A node with the given links; a full pool is a fatal stop (A0073).
uint16_t NodePoolAlloc(AsmState& state, uint16_t next, uint16_t previous);
void NodePoolFree(AsmState& state, uint16_t index);
void PushListValue(AsmState& state, EngineList& list, uint32_t value);
uint32_t PopListValue(AsmState& state, EngineList& list); // the last value pushed
void ClearList(AsmState& state, EngineList& list);

} // namespace assembler
