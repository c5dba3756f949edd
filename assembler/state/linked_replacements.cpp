/*
 * Keeps the words that linked words replace, so that a reference can still find the word of its
 * own statement. KeepLinkedReplacement copies what the image holds at the address, so it must run
 * before the new word and its ordinal go in.
 */
#include "assembler/linked_replacements.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"

namespace assembler {

void KeepLinkedReplacement(AsmState& state, uint32_t address, uint64_t time)
{
    const SimulatorMemory& memory = state.memory;
    LinkState& link = state.link;
    link.replacements[address].push_back(
        {memory.codeWords[address], memory.pageWords[address], time, link.WordOrdinal(address)});
}

LinkedFieldWord LinkedFieldWordAt(AsmState& state, uint32_t address, uint32_t ordinal, uint64_t time)
{
    SimulatorMemory& memory = state.memory;
    if (address >= kCodeTableSize)
        return {&memory.codeWords[address], nullptr, true};
    const LinkedFieldWord inImage{&memory.codeWords[address], &memory.pageWords[address], true};
    // Placed over behind every module, where every reference's value is known.
    if (WrittenOver(state, address))
        return {};
    LinkState& link = state.link;
    if (link.replacements.empty())
        return inImage;
    const auto found = link.replacements.find(address);
    if (found == link.replacements.end() || link.WordOrdinal(address) == ordinal)
        return inImage;
    std::vector<LinkedReplacement>& replaced = found->second;
    // A copy serves references up to the time it was replaced: replaced at 5, it is returned for
    // times 3 and 5, while time 7 gets an empty result.
    for (LinkedReplacement& kept : replaced) {
        if (kept.ordinal == ordinal)
            return kept.replacedAt < time ? LinkedFieldWord{} : LinkedFieldWord{&kept.word, &kept.pageWord, false};
    }
    // No copy has this ordinal, so the first one kept stands in, under the same time rule. The
    // pointers lead into the vector, and keeping another replacement at this address may
    // invalidate them.
    LinkedReplacement& oldest = replaced.front();
    return oldest.replacedAt < time ? LinkedFieldWord{} : LinkedFieldWord{&oldest.word, &oldest.pageWord, false};
}

} // namespace assembler
