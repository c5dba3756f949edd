/*
 * Finds the run that holds the current command by moving one cursor per list forward, so command
 * numbers must not decrease. SetRun and Stop keep the bound that lets the caller skip TrackAcross
 * until the run is left. Crossing out of a list's records zeroes the frequency rate in the shared
 * command state before the next run is looked for.
 */
#include "checks/command_block_tracker.h"

#include "compiler/compile_context.h"

#include <limits>

namespace lubrik {
namespace {

// Bits 1 to 5 of a path's flag word live only while its commands are translated.
constexpr int kTrackerBits = 0x3E;

} // namespace

size_t CommandBlockTracker::Count(int list) const
{
    switch (list) {
    case kOutputStates: return outputStates_.size();
    case kPaths: return paths_.size();
    default: return waveMarks_.size();
    }
}

int CommandBlockTracker::First(int list, size_t position) const
{
    switch (list) {
    case kOutputStates: return outputStates_[position].first;
    case kPaths: return paths_[position].first;
    default: return waveMarks_[position].first;
    }
}

int CommandBlockTracker::Last(int list, size_t position) const
{
    switch (list) {
    case kOutputStates: return outputStates_[position].last;
    case kPaths: return paths_[position].last;
    default: return waveMarks_[position].last;
    }
}

void CommandBlockTracker::SetRun(int list)
{
    current_ = list;
    lastOfRun_ = list == kNone ? 0 : Last(list, positions_[list]);
}

void CommandBlockTracker::Stop()
{
    lastOfRun_ = std::numeric_limits<int>::max();
}

void CommandBlockTracker::TrackAcross(int i)
{
    if (current_ != kNone) {
        size_t& position = positions_[current_];
        if (current_ == kPaths)
            paths_[position].flags &= ~kTrackerBits;
        // The next record of the same list goes on without clearing the rate.
        for (++position; position < Count(current_); ++position) {
            // An empty record, such as first 5 and last 4, is passed over when command 5 arrives.
            if (Last(current_, position) >= i) {
                SetRun(current_);
                return;
            }
        }
        SetRun(kNone);
    }

    Context().command.frequencyRate = 0;
    for (int list = 0; list < kListCount; ++list) {
        size_t& position = positions_[list];
        while (position < Count(list) && Last(list, position) < i)
            ++position;
        if (position < Count(list) && First(list, position) == i) {
            SetRun(list);
            return;
        }
    }
    // No list has a record that starts at this command, so from here on Track passes over the
    // remaining commands.
    Stop();
}

} // namespace lubrik
