/*
 * Maps module addresses to image addresses through a sorted list of starts, each with the offset
 * that holds from it up to the next. Stretches and alignments are collected in separate lists,
 * then Fix merges them and works out the offsets in order, since an alignment depends on the
 * offset before it. Lookups search the merged list, so they give the final places only after Fix.
 */
#include "module_placement.h"

#include "assembler/code_record.h"

#include <algorithm>
#include <iterator>

namespace assembler {

namespace {

constexpr uint32_t kLargestAlignmentLog2 = 16;

} // namespace

bool ModulePlacement::Append(std::vector<Start>& list, const Start& start)
{
    // A module's program counter only grows, and it stays inside the image.
    if (start.from >= kCodeWordCount || (!list.empty() && start.from <= list.back().from))
        return false;
    list.push_back(start);
    return true;
}

bool ModulePlacement::AddStretch(uint32_t start, uint32_t address)
{
    return address < kCodeWordCount && Append(stretches_, {start, false, address});
}

bool ModulePlacement::AddAlignment(uint32_t first, uint32_t log2Alignment)
{
    // The first word can't be 0, because Fix steps back one word from it; the bound on the
    // logarithm keeps the shifts in range.
    return log2Alignment >= 1 && log2Alignment <= kLargestAlignmentLog2 && first != 0
           && Append(alignments_, {first, true, log2Alignment});
}

void ModulePlacement::Fix(uint32_t loadBase)
{
    loadBase_ = loadBase;
    starts_.clear();
    // Append keeps both lists rising, as the merge needs. At equal addresses the stretch comes
    // first, so the alignment is worked out from the ORG's place and is the one lookups find.
    std::merge(stretches_.begin(), stretches_.end(), alignments_.begin(), alignments_.end(),
               std::back_inserter(starts_), [](const Start& a, const Start& b) { return a.from < b.from; });
    uint32_t offset = loadBase;
    for (Start& start : starts_) {
        if (start.aligns) {
            // The .ALIGN stood one word before: there the words of the module
            // before it end, and the next multiple of the alignment follows.
            const uint64_t before = static_cast<uint32_t>(start.from - 1 + offset);
            const uint64_t alignment = uint64_t{1} << start.value;
            const uint64_t aligned = (before + alignment - 1) / alignment * alignment;
            // With load base 100 and an alignment of 16 at module address 5, before is 104,
            // aligned is 112 and the offset 107, so Place(5) gives 112.
            offset = static_cast<uint32_t>(aligned - start.from);
        } else {
            // An ORG below the module address wraps the offset, and the addition in Place wraps it
            // back: 0x10 - 0x30 is 0xFFFFFFE0, and 0x31 lands at 0x11.
            offset = start.value - start.from;
        }
        start.offset = offset;
    }
    fixed_ = true;
}

std::vector<ModulePlacement::Start>::const_iterator ModulePlacement::After(uint32_t address) const
{
    return std::upper_bound(starts_.begin(), starts_.end(), address,
                            [](uint32_t at, const Start& start) { return at < start.from; });
}

uint32_t ModulePlacement::Place(uint32_t address) const
{
    const auto after = After(address);
    // Addresses ahead of the first start simply follow the load base.
    const uint32_t offset = after == starts_.begin() ? loadBase_ : std::prev(after)->offset;
    return address + offset;
}

std::optional<uint32_t> ModulePlacement::NextStart(uint32_t address) const
{
    const auto after = After(address);
    if (after == starts_.end())
        return std::nullopt;
    return after->from;
}

const ModulePlacement::Start* ModulePlacement::At(uint32_t address) const
{
    const auto after = After(address);
    // The entry before the upper bound is the last start at or below the address, so it begins
    // there only if the two are equal.
    if (after == starts_.begin() || std::prev(after)->from != address)
        return nullptr;
    return &*std::prev(after);
}

bool ModulePlacement::OrgStretchAt(uint32_t address) const
{
    const Start* start = At(address);
    return start && !start->aligns;
}

std::optional<uint32_t> ModulePlacement::AlignmentAt(uint32_t address) const
{
    const Start* start = At(address);
    if (!start || !start->aligns)
        return std::nullopt;
    return uint32_t{1} << start->value;
}

} // namespace assembler
