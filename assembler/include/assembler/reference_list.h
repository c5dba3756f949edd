// Reference lists: the fixups of a symbol whose value is still open, kept in
// 40-byte nodes of the node pool. A head node holds one record; each chain
// node holds two, and the link halves of its two records hold the next
// node (or, in the last node, how many of its records are used).
#pragma once

#include "assembler/node_pool.h"

#include <cstdint>
#include <functional>

namespace assembler {

struct AsmState;

// A field descriptor: the field kind in bits 0-7 and, in bits 8-11, the
// lowest bit of the field in its word (a kind patches the low bits of the
// word it is given).
inline constexpr uint32_t kFieldDescriptorBits = 12;
inline constexpr uint32_t kFieldShiftLimit = 16;
inline uint32_t FieldDescriptor(uint32_t kind, uint32_t shift) { return (kind & 0xFF) | (shift & 15) << 8; }
inline uint8_t KindOfDescriptor(uint32_t descriptor) { return static_cast<uint8_t>(descriptor); }
inline uint32_t ShiftOfDescriptor(uint32_t descriptor) { return (descriptor >> 8) & 15; }

struct FixupRecord {
    uint32_t address = 0;       // the word that holds the field
    uint32_t kindAndListing = 0; // field descriptor in bits 0-11, listing index above
    uint32_t line = 0;
    uint16_t file = 0;
    uint16_t link = 0;          // list bookkeeping
    // The ordinal of the word at `address` that its statement placed
    // (CodeImageState::OrdinalAt): the word the fixup is made for, which
    // another placement of the same statement at that address is not.
    uint32_t ordinal = 0;

    uint8_t FieldKind() const { return KindOfDescriptor(kindAndListing); }
    uint32_t FieldShift() const { return ShiftOfDescriptor(kindAndListing); }
    uint32_t Descriptor() const { return kindAndListing & ((1u << kFieldDescriptorBits) - 1); }
    uint32_t ListingIndex() const { return kindAndListing >> kFieldDescriptorBits; }
    void SetDescriptor(uint32_t descriptor)
    {
        kindAndListing = (kindAndListing & ~((1u << kFieldDescriptorBits) - 1)) | descriptor;
    }
};
inline uint32_t KindAndListing(uint32_t descriptor, uint32_t listing)
{
    return descriptor | listing << kFieldDescriptorBits;
}
static_assert(sizeof(FixupRecord) == 20);

struct ReferenceHead {
    uint32_t owner = 0;       // a word the creator attaches
    uint32_t mark = 1;        // in-use mark in the low byte
    NodeHandle firstChain = 0;
    uint32_t last = 0;        // the record appended last (see ReferenceList.cpp)
    FixupRecord record;
};
static_assert(sizeof(ReferenceHead) == 36);

struct ReferenceChainNode {
    FixupRecord records[2];
};
static_assert(sizeof(ReferenceChainNode) == 40);

// A reference that module files relocate at link time.
struct RelocationPair {
    uint32_t address;
    uint32_t descriptor; // of the field
    uint32_t ordinal;    // of the word at the address (FixupRecord::ordinal)
};

inline constexpr uint32_t kListingOffIndex = 0xFFFF0; // above every listing record (kListingRecordLimit)
inline constexpr uint16_t kHeadEmpty = 3; // head record state: holds no reference

// The pool of reference nodes: 40-byte elements, 4096 a block.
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
