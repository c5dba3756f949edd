/*
 * Answers which ordinal a module's build gave the word at an address. Each added stretch takes the
 * count of words placed so far as its base, and an ordinal is that base plus the distance into the
 * stretch. The first-ordinal table is painted once, on the first FirstOrdinal call, so stretches
 * added later would not show in it; replaced words are likewise sorted once, on the first lookup
 * that finds the list filled.
 */
#include "module_emission.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace assembler {

bool ModuleEmission::AddStretch(const EmissionStretch& stretch)
{
    // The sum is taken in 64 bits, so a start near 2^32 can't wrap round and pass the range check.
    if (uint64_t{stretch.start} + stretch.length > kCodeWordCount || (stretch.flags & ~kStretchAfterLocationChange))
        return false;
    stretches_.push_back(stretch);
    bases_.push_back(placed_);
    placed_ += stretch.length;
    return true;
}

uint32_t ModuleEmission::FirstOrdinal(uint32_t address)
{
    if (!painted_)
        Paint();
    return address >= low_ && address - low_ < firstOrdinals_.size() ? firstOrdinals_[address - low_] : 0;
}

// Each address takes the ordinal of the first stretch that holds it: the
// stretches in the order placed, each painting the addresses that no stretch
// before it painted (`next` leads from an address to the first unpainted one
// at or above it), over the span of addresses below the code table's end
// that they hold.
void ModuleEmission::Paint()
{
    painted_ = true;
    low_ = kCodeTableSize;
    uint32_t end = 0;
    for (const EmissionStretch& stretch : stretches_) {
        const uint32_t stop = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{stretch.start} + stretch.length, kCodeTableSize));
        if (stretch.start < stop) {
            low_ = std::min(low_, stretch.start);
            end = std::max(end, stop);
        }
    }
    if (end == 0)
        return;
    firstOrdinals_.assign(end - low_, 0);
    // One entry more than the span: the last address can then lead to an end that is its own root,
    // where the painting loop stops.
    std::vector<uint32_t> next(size_t{end - low_} + 1);
    std::iota(next.begin(), next.end(), 0u);
    const auto unpainted = [&next](uint32_t at) {
        uint32_t root = at;
        while (next[root] != root)
            root = next[root];
        // Points each address passed on the way straight at the root, so overlapping stretches
        // skip painted runs without walking them again.
        while (next[at] != root)
            at = std::exchange(next[at], root);
        return root;
    };
    for (size_t i = 0; i < stretches_.size(); ++i) {
        const EmissionStretch& stretch = stretches_[i];
        const uint32_t stop = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{stretch.start} + stretch.length, end));
        if (stretch.start >= stop)
            continue;
        for (uint32_t at = unpainted(stretch.start - low_); at < stop - low_; at = unpainted(at)) {
            // With stretches {start 10, length 3} and {11, 4}, the second skips 11 and 12 and
            // paints 13 with 3 + (13 - 11) = 5.
            firstOrdinals_[at] = bases_[i] + (at + low_ - stretch.start);
            next[at] = at + 1;
        }
    }
}

uint32_t ModuleEmission::OrdinalAt(uint32_t address) const
{
    size_t low = 0;
    size_t high = stretches_.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (stretches_[middle].start <= address)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return 0;
    const EmissionStretch& stretch = stretches_[low - 1];
    // The search needs the starts in rising order. The distance is capped for an address in a gap:
    // with stretches {0, 10} and {100, 5}, address 50 gives 0 + min(50, 10) = 10.
    return bases_[low - 1] + std::min(address - stretch.start, stretch.length);
}

uint32_t ModuleEmission::LastOrdinal(uint32_t address) const
{
    for (size_t i = stretches_.size(); i-- > 0;) {
        // The unsigned difference tests both ends at once: an address below the start wraps to a
        // huge number and fails. Going backward lets the latest stretch win.
        if (address - stretches_[i].start < stretches_[i].length)
            return bases_[i] + (address - stretches_[i].start);
    }
    return 0;
}

std::span<const ReplacedModuleWord> ModuleEmission::ReplacedAt(uint32_t address)
{
    if (replaced_.empty())
        return {};
    if (!replacedSorted_) {
        replacedSorted_ = true;
        // The sort must be stable, as words replaced at the same address have to stay in the order
        // they were added.
        std::ranges::stable_sort(replaced_, {}, &ReplacedModuleWord::address);
    }
    const auto byAddress = [](const ReplacedModuleWord& a, const ReplacedModuleWord& b) { return a.address < b.address; };
    ReplacedModuleWord key;
    key.address = address;
    const auto [first, last] = std::equal_range(replaced_.begin(), replaced_.end(), key, byAddress);
    return {first, last};
}

} // namespace assembler
