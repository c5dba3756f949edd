/*
 * Answers the target access from the assembler's state and memory arena, reading them anew on each
 * call and keeping no copy; the spans point straight into the arena.
 */
#include "target_access/target_program.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/memory_arena.h"

#include <algorithm>

namespace debugger {

std::span<assembler::CodeRecord> AsmTargetProgram::CodeRecords()
{
    const uint32_t count = std::min({state_.code.romTop, state_.code.codeSize, assembler::kCodeTableSize});
    return {state_.memory.codeRecords, count};
}

uint16_t AsmTargetProgram::ReadCodeWord(uint32_t address)
{
    return assembler::ReadCodeWord(state_, address);
}

void AsmTargetProgram::WriteCodeWord(uint32_t address, uint16_t word)
{
    // A write past the last code word is dropped without notice.
    if (address < assembler::kCodeWordCount)
        assembler::GetCodeWordPtr(state_, address) = word;
}

uint32_t AsmTargetProgram::RomSize()
{
    return state_.code.romSize;
}

uint32_t AsmTargetProgram::CodeSize()
{
    return state_.code.codeSize;
}

uint32_t AsmTargetProgram::RamSize()
{
    // Capped so that a cell below this size also lies in RamImage(): a chip with 1024 cells
    // answers 512.
    return std::min<uint32_t>(state_.chip.ramSize, kRamImageWords);
}

std::span<uint32_t> AsmTargetProgram::RamImage()
{
    return {state_.memory.ramImage, kRamImageWords};
}

} // namespace debugger
