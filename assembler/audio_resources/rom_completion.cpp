#include "assembler/build_report.h"

#include "assembler/asm_state.h"

#include <algorithm>

namespace assembler {

namespace {

constexpr uint32_t kTopAlignment = 32;

// The blank pattern of unused ROM: all zeros or all ten low bits, by bit 1
// of (address XOR (address >> 7)).
uint16_t BlankWord(uint32_t address) { return ((address ^ (address >> 7)) & 2) ? 0x0000 : 0x03FF; }

} // namespace

void CompleteRomImage(AsmState& state)
{
    const uint32_t romSize = std::min(state.code.romSize, kCodeWordCount);
    const uint32_t top = std::min(std::max(state.code.programTop, state.code.romTop), romSize);
    const uint32_t padded = std::min((top + kTopAlignment - 1) / kTopAlignment * kTopAlignment, romSize);
    uint16_t* words = state.memory.codeWords;
    std::fill(words + top, words + padded, kPaddingWord);
    for (uint32_t address = padded; address < romSize; ++address)
        if (words[address] == 0)
            words[address] = BlankWord(address);
}

} // namespace assembler
