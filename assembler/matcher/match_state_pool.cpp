/*
 * Keeps the alternatives of a match in a fixed pool and moves them on one generation at a time. A
 * match starts from a cleared pool with a single record at the given chain. Records are then
 * allocated and queued as advanced, and the generation change frees the current ones and puts the
 * queued ones in their place.
 */
#include "assembler/match_states.h"

#include <algorithm>

namespace assembler {

void ResetMatchStates(MatchStatePool& pool)
{
    pool.used.fill(false);
    pool.currentCount = 0;
    pool.advancedCount = 0;
    pool.live = 0;
    pool.ringIndex = 0;
}

void StartMatch(MatcherState& matcher, std::uint16_t start)
{
    ResetMatchStates(matcher.pool);
    MatchAlternative first;
    first.chain = start;
    const int record = AllocMatchState(matcher, first);
    AdvanceMatchState(matcher.pool, record);
    NextMatchGeneration(matcher.pool);
}

int AllocMatchState(MatcherState& matcher, const MatchAlternative& from)
{
    MatchStatePool& pool = matcher.pool;
    if (pool.live >= kMatchPoolSize)
        return -1;
    // The search starts behind the last record handed out, so records freed
    // just now are reused last.
    std::size_t at = pool.ringIndex;
    while (pool.used[at])
        at = (at + 1) % kMatchPoolSize;
    pool.used[at] = true;
    pool.records[at] = from;
    pool.ringIndex = (at + 1) % kMatchPoolSize;
    matcher.maxLiveStates = std::max(matcher.maxLiveStates, ++pool.live);
    return static_cast<int>(at);
}

// The index is stored in one byte, so the -1 of a full pool must not get here.
void AdvanceMatchState(MatchStatePool& pool, int record)
{
    pool.advanced[pool.advancedCount++] = static_cast<std::uint8_t>(record);
}

void NextMatchGeneration(MatchStatePool& pool)
{
    // The old records are freed before the swap, which overwrites the list that names them.
    for (std::size_t i = 0; i < pool.currentCount; ++i) {
        pool.used[pool.current[i]] = false;
        --pool.live;
    }
    pool.current = pool.advanced;
    pool.currentCount = pool.advancedCount;
    pool.advancedCount = 0;
}

} // namespace assembler
