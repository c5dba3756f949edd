/*
 * Turns stretches given in placing order into a sorted list, by entering each into a map kept free
 * of overlaps and then joining touching neighbours with equal records.
 */
#include "word_stretches.h"

#include <iterator>
#include <map>

namespace assembler {

std::vector<WordStretch> LastPlacedStretches(const std::vector<WordStretch>& placed)
{
    // By start, none overlapping another: a later stretch cuts the parts of
    // earlier ones that it covers.
    std::map<uint32_t, WordStretch> byStart;
    for (const WordStretch& stretch : placed) {
        auto at = byStart.lower_bound(stretch.start);
        // The stretch that starts before this one may still reach into it: with {0, 10} held and
        // {3, 5} placed, the step back finds {0, 10}, which is then cut into {0, 3} and {5, 10}.
        if (at != byStart.begin() && std::prev(at)->second.end > stretch.start)
            --at;
        while (at != byStart.end() && at->second.start < stretch.end) {
            // Copied because the erase destroys the entry before its remainders are made.
            const WordStretch covered = at->second;
            at = byStart.erase(at);
            if (covered.start < stretch.start)
                byStart.emplace(covered.start, WordStretch{covered.start, stretch.start, covered.record});
            if (covered.end > stretch.end)
                byStart.emplace(stretch.end, WordStretch{stretch.end, covered.end, covered.record});
        }
        byStart.emplace(stretch.start, stretch);
    }
    std::vector<WordStretch> stretches;
    for (const auto& [start, stretch] : byStart) {
        if (!stretches.empty() && stretches.back().end == start && stretches.back().record == stretch.record)
            stretches.back().end = stretch.end;
        else
            stretches.push_back(stretch);
    }
    return stretches;
}

} // namespace assembler
