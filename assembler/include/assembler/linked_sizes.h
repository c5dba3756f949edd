// The sizes a link reports, counted as the assembly of one source holding
// every module counts them: instruction words as program, every word as ROM.
#pragma once

#include <algorithm>
#include <cstdint>

namespace assembler {

// One source ends the statement whose instruction word first passes CODE
// SIZE at that word: the statement's later words are never placed, and the
// words behind it stand that many lower until an ORG places them anew (an
// .ALIGN aligns from where they stand). The link places every word, so it
// counts each word behind that statement where one source would place it.
// Behind the first word past a limit (CODE SIZE for an instruction word,
// ROM SIZE for any), which gives the link's size error, no other does; nor
// does an instruction word behind another error, which one source only
// counts.
class LinkedSizes {
public:
    // An instruction word placed at `at`; `laterWord`: not its statement's
    // first; `noErrorYet`: the link has reported none. True when it is the
    // first word past a limit, which gives A0062.
    bool ProgramWord(uint32_t at, bool laterWord, uint32_t codeSize, bool noErrorYet)
    {
        if (pastLimit_ || at >= codeSize)
            return WordBehindLimit(at, laterWord, codeSize, noErrorYet);
        programEnd_ = std::max(programEnd_, at + 1);
        return false;
    }
    bool PastLimit() const { return pastLimit_; }
    // The first word past ROM SIZE was placed (A0063).
    void PassRomSize() { pastLimit_ = true; }
    // The words placed so far end just before `end`.
    void PlacedUpTo(uint32_t end);
    // An absolute module's program, which its own build counted.
    void ModuleProgramTop(uint32_t top);
    // Whether one source places the words from here on lower: only then do
    // ORG and .ALIGN below change anything.
    bool CountsLower() const { return lower_ != 0; }
    // The words from here on stand at an ORG's address.
    void PlacedAtOrg() { lower_ = 0; }
    // The word placed from here on is aligned to `alignment` words, the
    // word before it lying at `before`.
    void Aligned(uint32_t before, uint32_t alignment);

    uint32_t ProgramEnd() const { return programEnd_; }
    uint32_t RomEnd() const { return romEnd_; }

private:
    bool WordBehindLimit(uint32_t at, bool laterWord, uint32_t codeSize, bool noErrorYet);

    uint32_t programEnd_ = 0; // just behind the highest instruction word
    uint32_t romEnd_ = 0;     // just behind the highest word
    bool pastLimit_ = false;
    // Behind the limit only:
    bool endingStatement_ = false; // the words still of the statement that passed CODE SIZE
    uint32_t lower_ = 0;           // how much lower one source places the words now
};

} // namespace assembler
