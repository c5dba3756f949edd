#include "checks/command_block_tracker.h"

#include "compiler/compile_context.h"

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

void CommandBlockTracker::Track(int i)
{
    if (stopped_)
        return;
    if (current_ != kNone) {
        size_t& position = positions_[current_];
        if (i <= Last(current_, position))
            return;
        if (current_ == kPaths)
            paths_[position].flags &= ~kTrackerBits;
        // The next record of the same list goes on without clearing the rate.
        for (++position; position < Count(current_); ++position)
            if (Last(current_, position) >= i)
                return;
        current_ = kNone;
    }

    Context().command.frequencyRate = 0;
    for (int list = 0; list < kListCount; ++list) {
        size_t& position = positions_[list];
        while (position < Count(list) && Last(list, position) < i)
            ++position;
        if (position < Count(list) && First(list, position) == i) {
            current_ = list;
            return;
        }
    }
    stopped_ = true;
}

} // namespace lubrik
