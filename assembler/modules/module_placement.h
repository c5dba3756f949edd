// Where the link places the addresses of an optimized module: behind the
// module before it, but a stretch that an ORG began at the ORG's address
// and the words behind an .ALIGN at the next multiple of the alignment, as
// the assembly of one source holding every module places them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace assembler {

class ModulePlacement {
public:
    // Each list in the order of its module addresses; false for a record
    // that no module build writes.
    bool AddStretch(uint32_t start, uint32_t address);
    bool AddAlignment(uint32_t first, uint32_t log2Alignment);

    // Settles the places for the module's load base; nothing is added after.
    void Fix(uint32_t loadBase);
    bool Fixed() const { return fixed_; }

    // The image address of a module address.
    uint32_t Place(uint32_t address) const;
    // The module address behind `address` where the next stretch or aligned
    // word begins.
    std::optional<uint32_t> NextStart(uint32_t address) const;
    // What begins at a module address: an ORG's stretch, or the word an
    // .ALIGN aligns (its alignment in words).
    bool OrgStretchAt(uint32_t address) const;
    std::optional<uint32_t> AlignmentAt(uint32_t address) const;

private:
    struct Start {
        uint32_t from = 0;    // module address
        bool aligns = false;  // an .ALIGN's word, else an ORG stretch
        uint32_t value = 0;   // log2 of the alignment, or the ORG address
        uint32_t offset = 0;  // image address minus module address from here on
    };
    static bool Append(std::vector<Start>& list, const Start& start);
    // The first start behind `address`.
    std::vector<Start>::const_iterator After(uint32_t address) const;
    // The start at `address`, if one begins there.
    const Start* At(uint32_t address) const;

    std::vector<Start> stretches_;
    std::vector<Start> alignments_;
    std::vector<Start> starts_; // both, in module order, once fixed
    uint32_t loadBase_ = 0;
    bool fixed_ = false;
};

} // namespace assembler
