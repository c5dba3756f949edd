#include "assembler/linked_sizes.h"

#include "assembler/error_table.h"

#include <algorithm>

namespace assembler {

namespace {

uint64_t RoundUp(uint64_t address, uint32_t alignment) { return (address + alignment - 1) / alignment * alignment; }

} // namespace

void LinkedSizes::ProgramWord(uint32_t at, bool laterWord, uint32_t codeSize)
{
    if (endingStatement_ && laterWord) {
        ++lower_;
        return;
    }
    endingStatement_ = false;
    // Behind a limit passed before, one source counts the words and ends no statement.
    if (at >= codeSize && !pastLimit_) {
        NotePastLimit(Over_Code, at);
        endingStatement_ = true;
    }
    programEnd_ = std::max(programEnd_, at + 1 - lower_);
}

void LinkedSizes::PlacedUpTo(uint32_t end) { romEnd_ = std::max(romEnd_, end - lower_); }

void LinkedSizes::ModuleProgramTop(uint32_t top) { programEnd_ = std::max(programEnd_, top); }

void LinkedSizes::Aligned(uint32_t before, uint32_t alignment)
{
    if (lower_ != 0)
        lower_ = static_cast<uint32_t>(RoundUp(before, alignment) - RoundUp(before - lower_, alignment));
}

void LinkedSizes::NotePastLimit(int errorIndex, uint32_t address)
{
    if (!pastLimit_)
        pastLimit_ = LinkedWordPastLimit{errorIndex, address};
}

} // namespace assembler
