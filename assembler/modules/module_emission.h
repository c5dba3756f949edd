// How a module's build placed its words (tags 26 and 27), for the link to
// place them in the order of the joined source: the ordinal of each word
// (how many words the build had placed before it), the words the build
// placed over its own, and the stretches that ORG or .ALIGN began.
#pragma once

#include "assembler/link_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace assembler {

class ModuleEmission {
public:
    // False for a stretch the image can't hold.
    bool AddStretch(const EmissionStretch& stretch);
    void AddReplaced(const ReplacedModuleWord& replaced) { replaced_.push_back(replaced); }

    const std::vector<EmissionStretch>& Stretches() const { return stretches_; }
    // How many words the build placed.
    uint32_t Placed() const { return placed_; }
    // The ordinal of the module's first word at a module address below the
    // code table's end.
    uint32_t FirstOrdinal(uint32_t address);
    // The ordinal where a label of the module stood: the words placed below
    // its address, for the stretches of an optimized module, which follow
    // each other upward.
    uint32_t OrdinalAt(uint32_t address) const;
    // The ordinal of the module's last word at a module address: the word
    // its file keeps where it keeps no words replaced (past the code table).
    uint32_t LastOrdinal(uint32_t address) const;
    // The words the build placed over its own at a module address, in the
    // order they were replaced.
    std::span<const ReplacedModuleWord> ReplacedAt(uint32_t address);

private:
    void Paint();

    std::vector<EmissionStretch> stretches_;
    std::vector<uint32_t> bases_; // the ordinal of each stretch's first word
    uint32_t placed_ = 0;
    std::vector<ReplacedModuleWord> replaced_;
    bool replacedSorted_ = false;
    std::vector<uint32_t> firstOrdinals_; // by module address from low_ on, once asked
    uint32_t low_ = 0;
    bool painted_ = false;
};

} // namespace assembler
