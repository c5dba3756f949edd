/*
 * Keeps lists of fixup records in pool nodes that are addressed by handle. A list starts with a
 * head node, which holds one record, the owner and the handles of the first and last chain nodes;
 * later records go two to a chain node. AppendReference fills the head record, then the last node,
 * then starts a new one, and WalkReferences visits the records in that same order. The `link`
 * words serve both as fill marks and as the halves of the next node's handle, so both functions
 * must read them alike.
 */
#include "assembler/reference_list.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "platform/message_box.h"

namespace assembler {

namespace {

constexpr size_t kNodeBytes = sizeof(ReferenceChainNode); // a head node is smaller
constexpr size_t kNodesPerBlock = 4096;
constexpr uint16_t kHeadInUse = 0;
constexpr uint16_t kOneUsed = 1;
constexpr uint16_t kTwoUsed = 2;

// The in-use mark: the low byte of a node's second word.
bool NodeInUse(const uint8_t* node) { return node[4] != 0; }

NodePool& Nodes(AsmState& state) { return *state.syntax.fixups.nodes; }

ReferenceChainNode* ChainAt(AsmState& state, NodeHandle handle)
{
    return reinterpret_cast<ReferenceChainNode*>(Nodes(state).At(handle));
}

NodeHandle NextOf(const ReferenceChainNode& node)
{
    // The low half is in the first record and the high half in the second: links 5 and 1 give
    // handle 0x10005.
    return static_cast<NodeHandle>(node.records[0].link | node.records[1].link << 16);
}

void Link(ReferenceChainNode& node, NodeHandle next)
{
    // This overwrites the fill mark, so only a node with two records may be linked; the walk takes
    // a node without a mark as full.
    node.records[0].link = static_cast<uint16_t>(next);
    node.records[1].link = static_cast<uint16_t>(next >> 16);
}

// A node, or a fatal stop when memory ran out and the user cancelled.
NodeHandle NewNode(AsmState& state)
{
    const NodeHandle handle = Nodes(state).Allocate([&state] {
        if (!state.host.messageBox)
            return false;
        const int answer = state.host.messageBox->Show(
            "Please close some other applications and Press OK.\nInsufficient Memory Available",
            platform::kMsgOkCancel);
        return answer == platform::kAnswerOk;
    });
    if (!handle)
        RaiseAsmError(state, NewMem_Error);
    *reinterpret_cast<ReferenceChainNode*>(Nodes(state).At(handle)) = ReferenceChainNode{};
    return handle;
}

// Fills a record; a record always carries a nonzero field kind, which is
// also its node's in-use mark.
void Fill(FixupRecord& record, const FixupFill& fill)
{
    record = FixupRecord{};
    fill(record);
}

} // namespace

std::unique_ptr<NodePool> MakeReferenceNodePool()
{
    return std::make_unique<NodePool>(kNodeBytes, kNodesPerBlock, NodeInUse);
}

ReferenceHead* HeadAt(AsmState& state, NodeHandle head)
{
    return reinterpret_cast<ReferenceHead*>(Nodes(state).At(head));
}

// The caller must keep the returned handle, because a null head is replaced by a new node. Every
// branch sets `link` after Fill, which resets the record and may copy a stale link from another
// list into it.
NodeHandle AppendReference(AsmState& state, NodeHandle head, const FixupFill& fill)
{
    if (!head) {
        head = NewNode(state);
        ReferenceHead* h = HeadAt(state, head);
        *h = ReferenceHead{};
        h->last = head;
        Fill(h->record, fill);
        h->record.link = kHeadInUse;
        return head;
    }
    ReferenceHead* h = HeadAt(state, head);
    // While `last` names the head itself, the list has no chain node.
    if (h->last == head) {
        if (h->record.link == kHeadEmpty) {
            Fill(h->record, fill);
            h->record.link = kHeadInUse;
            return head;
        }
        if (h->record.link != kHeadInUse)
            RaiseAsmError(state, Inter_Error);
        const NodeHandle chain = NewNode(state);
        h = HeadAt(state, head);
        h->firstChain = chain;
        h->last = chain;
        ReferenceChainNode* node = ChainAt(state, chain);
        Fill(node->records[0], fill);
        node->records[0].link = kOneUsed;
        return head;
    }
    ReferenceChainNode* node = ChainAt(state, h->last);
    switch (node->records[0].link) {
    case kOneUsed:
        Fill(node->records[1], fill);
        node->records[0].link = kTwoUsed;
        node->records[1].link = 0;
        return head;
    case kTwoUsed: {
        const NodeHandle chain = NewNode(state);
        node = ChainAt(state, h->last);
        Link(*node, chain);
        h->last = chain;
        ReferenceChainNode* fresh = ChainAt(state, chain);
        Fill(fresh->records[0], fill);
        fresh->records[0].link = kOneUsed;
        return head;
    }
    default:
        RaiseAsmError(state, Inter_Error);
        return head;
    }
}

NodeHandle AttachReferenceList(AsmState& state, NodeHandle head, uint32_t owner)
{
    if (!head) {
        head = NewNode(state);
        ReferenceHead* h = HeadAt(state, head);
        *h = ReferenceHead{};
        h->last = head;
        // With this mark a list can exist for its owner alone; the first append then fills the
        // head record instead of starting a chain.
        h->record.link = kHeadEmpty;
    }
    HeadAt(state, head)->owner = owner;
    return head;
}

bool HeadRecordInUse(AsmState& state, NodeHandle head)
{
    return head && HeadAt(state, head)->record.link == kHeadInUse;
}

void WalkReferences(AsmState& state, NodeHandle head, const FixupVisit& visit, bool release)
{
    if (!head)
        return;
    ReferenceHead* h = HeadAt(state, head);
    NodeHandle chain = h->firstChain;
    if (h->record.link == kHeadInUse && visit)
        visit(h->record);
    if (release)
        h->mark = 0;
    while (chain) {
        ReferenceChainNode* node = ChainAt(state, chain);
        // The mark and the next handle are read before the visitor gets the records, which it may
        // change.
        const uint16_t used = node->records[0].link;
        const NodeHandle next = NextOf(*node);
        if (visit)
            visit(node->records[0]);
        if (used != kOneUsed && visit)
            visit(node->records[1]);
        // Only the in-use byte is cleared, which is what NodeInUse tests.
        if (release)
            node->records[0].kindAndListing &= ~0xFFu;
        if (used == kOneUsed || used == kTwoUsed)
            break;
        chain = next;
    }
}

} // namespace assembler
