// Reference lists: the fixups of a symbol whose value is still open, kept in
// 32-byte nodes of the node pool. A head node holds one record; each chain
// node holds two, and the link halves of its two records hold the next
// node (or, in the last node, how many of its records are used).
#pragma once

#include "assembler/node_pool.h"

#include <cstdint>
#include <functional>

namespace assembler {

struct AsmState;

struct FixupRecord {
    uint32_t address = 0;       // the program counter of the reference
    uint32_t kindAndListing = 0; // field kind in bits 0-7, listing index above
    uint32_t line = 0;
    uint16_t file = 0;
    uint16_t link = 0;          // list bookkeeping

    uint8_t FieldKind() const { return static_cast<uint8_t>(kindAndListing); }
    uint32_t ListingIndex() const { return kindAndListing >> 8; }
};
static_assert(sizeof(FixupRecord) == 16);

struct ReferenceHead {
    uint32_t owner = 0;       // a word the creator attaches
    uint32_t mark = 1;        // in-use mark in the low byte
    NodeHandle firstChain = 0;
    uint32_t last = 0;        // the record appended last (see ReferenceList.cpp)
    FixupRecord record;
};
static_assert(sizeof(ReferenceHead) == 32);

struct ReferenceChainNode {
    FixupRecord records[2];
};
static_assert(sizeof(ReferenceChainNode) == 32);

// A reference that module files relocate at link time.
struct RelocationPair {
    uint32_t address;
    uint32_t fieldKind;
};

inline constexpr uint32_t kListingOffIndex = 0xFFFFF0;
inline constexpr uint16_t kHeadEmpty = 3; // head record state: holds no reference

// The pool of reference nodes: 32-byte elements, 4096 a block.
std::unique_ptr<NodePool> MakeReferenceNodePool();

using FixupFill = std::function<void(FixupRecord&)>;
using FixupVisit = std::function<void(FixupRecord&)>;

// Appends one record to the list whose head handle is `head` (0 creates
// it); answers the head. A broken list state is a fatal stop (A0075).
NodeHandle AppendReference(AsmState& state, NodeHandle head, const FixupFill& fill);
// An empty head (head record state 3) carrying `owner`, unless one exists.
NodeHandle AttachReferenceList(AsmState& state, NodeHandle head, uint32_t owner);
// Every record in append order; `release` clears the nodes' in-use marks.
void WalkReferences(AsmState& state, NodeHandle head, const FixupVisit& visit, bool release);
// True when the head's own record holds a reference.
bool HeadRecordInUse(AsmState& state, NodeHandle head);
ReferenceHead* HeadAt(AsmState& state, NodeHandle head);

} // namespace assembler
