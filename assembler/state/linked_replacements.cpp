#include "assembler/linked_replacements.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"

namespace assembler {

void KeepLinkedReplacement(AsmState& state, uint32_t address, uint64_t time)
{
    const SimulatorMemory& memory = state.memory;
    state.link.replacements[address].push_back(
        {memory.codeRecords[address], memory.codeWords[address], memory.pageWords[address], time});
    NoteWrittenOver(state, address);
}

LinkedFieldWord LinkedFieldWordAt(AsmState& state, uint32_t address, const CodeRecord& position, uint64_t time)
{
    SimulatorMemory& memory = state.memory;
    if (address >= kCodeTableSize)
        return {&memory.codeWords[address], nullptr, true};
    const LinkedFieldWord inImage{&memory.codeWords[address], &memory.pageWords[address], true};
    if (!WrittenOverByOther(state, address, position))
        return inImage;
    const auto found = state.link.replacements.find(address);
    // Replaced behind every module, where every reference's value is known.
    if (found == state.link.replacements.end())
        return {};
    std::vector<LinkedReplacement>& replaced = found->second;
    for (LinkedReplacement& kept : replaced) {
        if (kept.holder.SamePlaceAs(position))
            return kept.replacedAt < time ? LinkedFieldWord{} : LinkedFieldWord{&kept.word, &kept.pageWord, false};
    }
    LinkedReplacement& oldest = replaced.front();
    return oldest.replacedAt < time ? LinkedFieldWord{} : LinkedFieldWord{&oldest.word, &oldest.pageWord, false};
}

} // namespace assembler
