// The live alternatives of the instruction matcher: a fixed pool of 64
// records reused for every statement, so matching allocates nothing.
#pragma once

#include "assembler/operand_fixups.h"
#include "chip_description/chip_description.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assembler {

struct AsmState;

inline constexpr std::size_t kMatchPoolSize = 64;

// An open structured class: where the walk goes on once the class has its
// value, and where the class's own parameters begin.
struct ClassFrame {
    std::uint16_t returnNode = 0;
    std::uint8_t paramBase = 0;
};

// An operand whose value a fixup supplies later: the parameter that holds
// it, and its lowest bit there once classes have packed it into theirs.
// A set leaves its unused slots unmade.
struct LaterOperand {
    OperandNumber operand; // its number in the operand fixup journal
    std::uint16_t bit;
    std::uint8_t param;
    bool dropped; // a class left it out of its value
};

// The operands of one alternative that wait for their values. Few statements
// have any, so the sets stand apart from the alternatives, which are copied
// at every step: an alternative names its set, and a change makes a new one.
// A set is made and copied with only the operands it holds, so that a
// statement's first later operand costs little.
inline constexpr std::size_t kMaxLaterOperands = 24;
struct LaterOperandSet {
    std::uint8_t count = 0;
    std::array<LaterOperand, kMaxLaterOperands> operands; // the first `count`

    LaterOperandSet() {} // not `= default`: a value-made set would be zeroed whole
    LaterOperandSet(const LaterOperandSet& other) : count(other.count)
    {
        std::copy_n(other.operands.begin(), count, operands.begin());
    }
    LaterOperandSet& operator=(const LaterOperandSet& other)
    {
        count = other.count;
        std::copy_n(other.operands.begin(), count, operands.begin());
        return *this;
    }
};
inline constexpr std::uint16_t kNoLaterOperands = 0;

// One alternative: the sibling chain its next operand code is tried on, and
// the parameters collected so far (oldest first).
struct MatchAlternative {
    std::uint16_t chain = 0;
    std::uint8_t paramCount = 0;
    std::uint8_t depth = 0;
    bool negative = false; // a minus sign precedes the number of a range operand
    std::uint16_t laterSet = kNoLaterOperands; // MatcherState::laterSets[laterSet - 1]
    std::array<std::uint32_t, kMaxMatchParams> params{};
    std::array<ClassFrame, kMaxMatchClassDepth> frames{};
};

// Two generations of alternatives: those of the current token and those
// that advanced over it.
struct MatchStatePool {
    std::array<MatchAlternative, kMatchPoolSize> records{};
    std::array<std::uint8_t, kMatchPoolSize> current{};
    std::array<std::uint8_t, kMatchPoolSize> advanced{};
    std::array<bool, kMatchPoolSize> used{};
    std::size_t currentCount = 0;
    std::size_t advancedCount = 0;
    std::size_t live = 0;
    std::size_t ringIndex = 0;
};

// An address-class operand that an alternative waits for: read only when
// that alternative is the only one left.
struct DeferredOperand {
    bool pending = false;
    std::uint32_t key = 0;   // class number << 24 | field width
    std::uint16_t node = 0;  // the operand's trie node
    MatchAlternative alternative;
};

using OperandReader = std::uint32_t (*)(AsmState& state, std::uint32_t width);
inline constexpr std::size_t kOperandReaderCount = 32;

struct MatcherState {
    MatchStatePool pool;
    DeferredOperand deferred;
    std::vector<LaterOperandSet> laterSets; // of the current statement
    std::array<OperandReader, kOperandReaderCount> readers{};
    std::size_t maxLiveStates = 0; // statistic: the most alternatives alive at once
    // The chip's names as symbols (pool offsets), in the instruction set's order.
    std::vector<std::uint32_t> nameSymbols;
    bool ioNamesLinked = false; // the debugger linked the IO names
};

// The pool for a new statement: every record free, no alternatives.
void ResetMatchStates(MatchStatePool& pool);
// The only alternative: at the chain `start`, no parameters.
void StartMatch(MatcherState& matcher, std::uint16_t start);
// A free record holding a copy of `from`, counted live; none (-1) when the
// pool is full.
int AllocMatchState(MatcherState& matcher, const MatchAlternative& from);
// Puts a record among the alternatives of the next token.
void AdvanceMatchState(MatchStatePool& pool, int record);
// The alternatives of the current token are done: they are freed and the
// advanced ones become current.
void NextMatchGeneration(MatchStatePool& pool);

// The operand of an address class as the reader of that class reads and
// converts it (A0012 for a class without a reader).
std::uint32_t ReadOperandOfClass(AsmState& state, std::uint32_t classIndex, std::uint32_t width);
// Fills the ten fixed readers and, from `firstFamilyClass` on, the chip
// family's four.
void InstallOperandReaders(MatcherState& matcher, std::uint32_t firstFamilyClass);

} // namespace assembler
