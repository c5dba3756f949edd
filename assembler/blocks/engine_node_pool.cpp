/*
 * Hands out nodes by index and builds doubly linked lists of 32-bit values from them. Index 0
 * doubles as end of list and as failed allocation. A node counts as free while its next field
 * holds kFreeEngineNode, so usedNodes has to change together with that field.
 */
#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/diagnostics.h"

namespace assembler {

uint16_t NodePoolAlloc(AsmState& state, uint16_t next, uint16_t previous)
{
    BlockEngineState& engine = state.blocks;
    // Node 0 is never handed out, so 4095 nodes is the most the pool holds.
    if (++engine.usedNodes >= kEngineNodeCount) {
        --engine.usedNodes;
        RaiseAsmError(state, Over_LuLT);
        return 0;
    }
    uint32_t index = engine.allocPosition;
    // The search goes on from behind the last allocation and wraps from 4095 to 1. A free node
    // should exist because usedNodes was below the limit; a full circle without one means count
    // and marks disagree.
    for (uint32_t tried = 0; engine.nodes[index].next != kFreeEngineNode; ++tried) {
        if (tried == kEngineNodeCount) {
            --engine.usedNodes;
            RaiseAsmError(state, Inter_Error);
            return 0;
        }
        index = index + 1 < kEngineNodeCount ? index + 1 : 1;
    }
    engine.nodes[index] = EngineNode{next, previous, 0};
    engine.allocPosition = static_cast<uint16_t>(index + 1 < kEngineNodeCount ? index + 1 : 1);
    return static_cast<uint16_t>(index);
}

void NodePoolFree(AsmState& state, uint16_t index)
{
    BlockEngineState& engine = state.blocks;
    // Freeing a node twice must not lower usedNodes twice.
    if (index == 0 || engine.nodes[index].next == kFreeEngineNode)
        return;
    engine.nodes[index] = EngineNode{};
    --engine.usedNodes;
}

void PushListValue(AsmState& state, EngineList& list, uint32_t value)
{
    const uint16_t node = NodePoolAlloc(state, 0, list.last);
    // On a full pool the value is dropped and the list stays as it was.
    if (node == 0)
        return;
    BlockEngineState& engine = state.blocks;
    engine.nodes[node].value = value;
    if (list.last)
        engine.nodes[list.last].next = node;
    else
        list.first = node;
    list.last = node;
    ++list.count;
}

uint32_t PopListValue(AsmState& state, EngineList& list)
{
    // An empty list yields 0, the same as a stored 0; count tells the two apart.
    if (list.last == 0)
        return 0;
    BlockEngineState& engine = state.blocks;
    const uint16_t node = list.last;
    const uint32_t value = engine.nodes[node].value;
    list.last = engine.nodes[node].previous;
    if (list.last)
        engine.nodes[list.last].next = 0;
    else
        list.first = 0;
    --list.count;
    NodePoolFree(state, node);
    return value;
}

void ClearList(AsmState& state, EngineList& list)
{
    for (uint16_t node = list.first; node != 0;) {
        // Read before the free, which overwrites next.
        const uint16_t next = state.blocks.nodes[node].next;
        NodePoolFree(state, node);
        node = next;
    }
    list = EngineList{};
}

} // namespace assembler
