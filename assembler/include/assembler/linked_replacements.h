// The words the link places over others. Each word it replaces is kept
// with the statement that placed it and the time it was replaced, so that a
// reference whose value becomes known at a time patches the words of its
// statement that one source holding every module would patch then: those no
// other statement had replaced, whether or not one replaced them later.
#pragma once

#include "assembler/code_record.h"

#include <cstdint>

namespace assembler {

struct AsmState;

// The word at the address (below the code table's end) is about to be
// replaced at `time` (a LinkTime): it is kept, with its record and page word.
void KeepLinkedReplacement(AsmState& state, uint32_t address, uint64_t time);

// A word of a field that the link patches at `time`, as one source holding
// every module had it then: the statement's own word, wherever it stands
// now; another statement's word as it stood then. None when the statement
// at `position` had lost the word to another by then: the field stops
// before it.
struct LinkedFieldWord {
    uint16_t* word = nullptr;
    uint16_t* pageWord = nullptr; // none beyond the code table
    bool inImage = true;          // not a kept replacement
};
LinkedFieldWord LinkedFieldWordAt(AsmState& state, uint32_t address, const CodeRecord& position, uint64_t time);

} // namespace assembler
