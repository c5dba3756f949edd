// The words the link places over others. Each word it replaces is kept
// with its ordinal (which placement of which statement placed it) and the
// time it was replaced, so that a reference whose value becomes known at a
// time patches the words of its statement's placement that one source
// holding every module would patch then: those no other placement had
// replaced, whether or not one replaced them later.
#pragma once

#include <cstdint>

namespace assembler {

struct AsmState;

// The word at the address (below the code table's end, placed by this
// link) is about to be replaced at `time` (a LinkTime): it is kept, with its
// page word and ordinal.
void KeepLinkedReplacement(AsmState& state, uint32_t address, uint64_t time);

// A word of a field that the link patches at `time`, as one source holding
// every module had it then: the statement's own word (of ordinal `ordinal`),
// wherever it stands now; another statement's word as it stood then. None
// when the statement had lost the word to another by then, or the word was
// placed over behind every module: the field stops before it.
struct LinkedFieldWord {
    uint16_t* word = nullptr;
    uint16_t* pageWord = nullptr; // none beyond the code table
    bool inImage = true;          // not a kept replacement
};
LinkedFieldWord LinkedFieldWordAt(AsmState& state, uint32_t address, uint32_t ordinal, uint64_t time);

} // namespace assembler
