// The check of the input states and their trigger entries, and the trigger
// rows that the trigger dispatch is written from.
#include "tm3x/tm3x_generator.h"

#include <algorithm>

namespace lubrik {
namespace {

// Bounds the row index: the highest row is 2 * 15 + 1 = 31, whatever range a state covers.
constexpr int kTriggerPositions = 16; // rows exist for trigger positions 0 to 15

struct TriggerParts {
    std::string_view rising;  // the path before the "/", or the whole entry
    std::string_view falling; // the path after the "/"
    bool hasFalling;
};

// Only the first "/" splits, so "a/b/c" gives "a" and "b/c". An entry "a/" has an empty falling
// path but still sets hasFalling.
TriggerParts SplitTrigger(std::string_view text)
{
    size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return {text, {}, false};
    return {text.substr(0, slash), text.substr(slash + 1), true};
}

} // namespace

// Works in two passes: the first checks the states and settles keyCount, the second fills
// triggerRows and runs only if nothing was counted in found. Returns 1 once the rows are built, or
// 0 with the previous rows left as they were.
int Tm3xGenerator::CheckStatesAndTriggers()
{
    // A limit of 0 turns this check off.
    if (traits.inputStateLimit != 0 && inputStates->size() > static_cast<size_t>(traits.inputStateLimit))
        ReportError(0, std::string(traits.inputStateLimitMessage));

    int found = 0;
    auto report = [&](int line, std::string text) {
        ReportError(line, std::move(text));
        ++found;
    };
    // Positions count from 1, so position 1 is (*triggers)[0]. One outside the list gives null,
    // which both passes skip without an error.
    auto entryAt = [&](int position) -> const CTextItem* {
        return position >= 1 && static_cast<size_t>(position) <= triggers->size() ? &(*triggers)[position - 1]
                                                                                    : nullptr;
    };
    // A result of 0 means the path is undefined. A result of -1 passes here, but the second pass
    // gives it no row entry.
    auto checkPath = [&](std::string_view name, int line) {
        if (FindPath(name) == 0)
            report(line, "error LU0127: syntax error - undefined path \"" + std::string(name) + "\" in [paths] section.");
    };

    int largest = 0;
    for (const CInputState& state : *inputStates) {
        if (state.first > state.last) {
            report(state.line, "error LU0126: syntax error - There is no paths with the input state \"" + state.name +
                                   "\".");
            continue;
        }
        for (int position = state.first; position <= state.last; ++position) {
            const CTextItem* entry = entryAt(position);
            if (!entry)
                continue;
            TriggerParts parts = SplitTrigger(entry->text);
            if (parts.hasFalling)
                checkPath(parts.falling, entry->number);
            checkPath(parts.rising, entry->number);
        }
        // A state over positions 3 to 6 needs 6 - 3 + 1 = 4 triggers; the widest state decides.
        largest = std::max(largest, state.last - state.first + 1);
    }

    // At -1 no key count is set yet, so the widest state supplies it and must respect the model's
    // limit. A count already set only has to be large enough.
    if (keyCount == -1) {
        if (largest > traits.triggerLimit)
            report(0, std::string(traits.triggerLimitMessage));
        keyCount = largest;
    } else if (keyCount < largest) {
        report(0, "error LU0129: syntax error - the  defined trigger number exceeds key number.");
    }
    if (found != 0)
        return 0;

    // Even rows hold rising edges and odd rows falling ones, the order in which EmitTriggerBlocks
    // walks them: j = 2 falling is row 5, written under @@TR3F.
    triggerRows.assign(2 * kTriggerPositions, {});
    // Going through the states in order keeps each row sorted by state number. EmitTriggerDispatch
    // relies on that to write one block for each high nibble.
    for (size_t ordinal = 0; ordinal < inputStates->size(); ++ordinal) {
        const CInputState& state = (*inputStates)[ordinal];
        int state0 = static_cast<int>(ordinal);
        // j counts from the start of the state's own range, so for a state over 5 to 7 trigger 0
        // is position 5.
        for (int j = 0; j < kTriggerPositions && state.first + j <= state.last; ++j) {
            const CTextItem* entry = entryAt(state.first + j);
            if (!entry)
                continue;
            TriggerParts parts = SplitTrigger(entry->text);
            if (int path = FindPath(parts.rising); path != -1)
                triggerRows[2 * j].push_back({state0, path});
            if (int path = FindPath(parts.falling); parts.hasFalling && path != -1)
                triggerRows[2 * j + 1].push_back({state0, path});
        }
    }
    return 1;
}

} // namespace lubrik
