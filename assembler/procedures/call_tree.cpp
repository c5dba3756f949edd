/*
 * Stores a tree of calls in the block engine's node pool and replays parts of it to a visitor. A
 * node's `previous` heads the list of its children, `next` links siblings, and index 0 ends a
 * list. AddCallTreeNode makes the root on first use and appends nodes; the two public builders
 * find the nodes below the root that carry their entry address and walk what hangs under them.
 */
#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/procedures.h"
#include "assembler/text_format.h"

#include <algorithm>

namespace assembler {

namespace {

inline constexpr uint32_t kMainEntry = 0;
inline constexpr uint32_t kInterruptEntry = 8;
// Added to an item's address when the same address is already on the path above it: 0x100 becomes
// 0x80000100.
inline constexpr uint32_t kRecursiveCall = 0x80000000;

// The procedure that starts at the address, else a code label there, else
// the address itself.
std::string NameOfAddress(AsmState& state, uint32_t address)
{
    const SymbolTable& symbols = state.syntax.symbols;
    for (const ProcedureRecord& procedure : state.procedures.procedures)
        if (procedure.start == address)
            return symbols.At(procedure.symbol)->Name();
    // If several code labels share the address, the first one met in bucket order gives the name.
    for (unsigned bucket = 0; bucket < kHashBuckets; ++bucket)
        for (SymbolRecord* record = symbols.BucketHead(bucket); record; record = symbols.NextInBucket(*record))
            if (record->kind == kKindCodeLabel && record->value == address)
                return record->Name();
    return FormatText("0x%X", {address});
}

// One walk below an entry node. `path_` holds the addresses being expanded, without the entry's
// own, so its size is the level of the items inserted next.
class CallTreeWalk {
public:
    CallTreeWalk(AsmState& state, CallTreeVisitor& tree, int image) : state_(state), tree_(tree), image_(image) {}

    // Inserts the children of `node` under `parentItem`, depth first.
    void Children(uint16_t node, uintptr_t parentItem)
    {
        const std::array<EngineNode, kEngineNodeCount>& nodes = state_.blocks.nodes;
        for (uint16_t child = nodes[node].previous; child != 0; child = nodes[child].next) {
            const uint32_t address = nodes[child].value;
            // The search covers the current path and not the whole tree: a procedure called from
            // two branches is expanded in both, and a call back to an expanded ancestor is marked
            // and cut.
            const bool recursive = std::find(path_.begin(), path_.end(), address) != path_.end();
            CallTreeItem item{NameOfAddress(state_, address), recursive ? address | kRecursiveCall : address,
                              static_cast<int>(path_.size())};
            const uintptr_t inserted = tree_.InsertItem(parentItem, item, image_);
            if (recursive || nodes[child].previous == 0)
                continue;
            // Pushed for the children and popped after them, so the next sibling sees the path as
            // this one found it.
            path_.push_back(address);
            Children(child, inserted);
            path_.pop_back();
            // Comes after the children are in, so inner items collapse before the outer ones.
            tree_.CollapseItem(inserted);
        }
    }

private:
    AsmState& state_;
    CallTreeVisitor& tree_;
    int image_;
    std::vector<uint32_t> path_;
};

// The calls reached from the entry node whose address is `entry`.
void BuildCallTree(AsmState& state, CallTreeVisitor& tree, uintptr_t parent, int image, uint32_t entry)
{
    const uint16_t root = state.blocks.callTreeRoot;
    if (root == 0)
        return;
    const std::array<EngineNode, kEngineNodeCount>& nodes = state.blocks.nodes;
    // The loop goes on after a match, so several nodes with this entry address all put their
    // children under the same parent item.
    for (uint16_t node = nodes[root].previous; node != 0; node = nodes[node].next)
        if (nodes[node].value == entry)
            CallTreeWalk(state, tree, image).Children(node, parent);
}

} // namespace

// Returns the new node's index, or 0 when the pool gives none; a `parent` of 0 means the root.
uint16_t AddCallTreeNode(AsmState& state, uint16_t parent, uint32_t address)
{
    BlockEngineState& engine = state.blocks;
    if (engine.callTreeRoot == 0)
        engine.callTreeRoot = NodePoolAlloc(state, 0, 0);
    if (engine.callTreeRoot == 0)
        return 0;
    if (parent == 0)
        parent = engine.callTreeRoot;
    const uint16_t node = NodePoolAlloc(state, 0, 0);
    if (node == 0)
        return 0;
    engine.nodes[node].value = address;
    uint16_t* link = &engine.nodes[parent].previous;
    // Follows the links to the end of the sibling list, so children are walked in the order they
    // were added.
    while (*link != 0)
        link = &engine.nodes[*link].next;
    *link = node;
    return node;
}

void BuildCallTreeMain(AsmState& state, CallTreeVisitor& tree, uintptr_t parent, int image)
{
    BuildCallTree(state, tree, parent, image, kMainEntry);
}

void BuildCallTreeInterrupt(AsmState& state, CallTreeVisitor& tree, uintptr_t parent, int image)
{
    BuildCallTree(state, tree, parent, image, kInterruptEntry);
}

} // namespace assembler
