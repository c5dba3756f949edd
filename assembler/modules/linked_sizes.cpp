/*
 * Keeps running maxima of the linked program and ROM ends. lower_ counts the later words of the
 * statement that first passed the code size, and the addresses of words placed after it are
 * counted lower by that amount.
 */
#include "assembler/linked_sizes.h"

namespace assembler {

namespace {

uint64_t RoundUp(uint64_t address, uint32_t alignment) { return (address + alignment - 1) / alignment * alignment; }

} // namespace

bool LinkedSizes::WordBehindLimit(uint32_t at, bool laterWord, uint32_t codeSize, bool noErrorYet)
{
    if (endingStatement_ && laterWord) {
        ++lower_;
        return false;
    }
    endingStatement_ = false;
    const bool first = at >= codeSize && !pastLimit_ && noErrorYet;
    pastLimit_ = pastLimit_ || first;
    endingStatement_ = first;
    programEnd_ = std::max(programEnd_, at + 1 - lower_);
    return first;
}

void LinkedSizes::PlacedUpTo(uint32_t end) { romEnd_ = std::max(romEnd_, end - lower_); }

void LinkedSizes::ModuleProgramTop(uint32_t top) { programEnd_ = std::max(programEnd_, top); }

void LinkedSizes::Aligned(uint32_t before, uint32_t alignment)
{
    // Rounding can widen or absorb the shift, so it is worked out anew: before 10 and lower_ 2
    // give 12 - 8 = 4 for alignment 4, but 16 - 16 = 0 for alignment 16.
    if (lower_ != 0)
        lower_ = static_cast<uint32_t>(RoundUp(before, alignment) - RoundUp(before - lower_, alignment));
}

} // namespace assembler
