// Follows the runs of commands that belong to the output states, the paths
// and the wave-mark entries while the command pass walks the command list,
// and clears the frequency rate whenever a new run starts.
#pragma once

#include "records/records.h"

#include <cstddef>
#include <vector>

namespace lubrik {

class CommandBlockTracker {
public:
    CommandBlockTracker(const std::vector<COutputState>& outputStates, std::vector<CPath>& paths,
                        const std::vector<CEventEntry>& waveMarks)
        : outputStates_(outputStates), paths_(paths), waveMarks_(waveMarks) {}

    // Command i (1-based), in increasing order.
    void Track(int i);

private:
    enum List { kOutputStates, kPaths, kWaveMarks, kListCount, kNone = kListCount };

    size_t Count(int list) const;
    int First(int list, size_t position) const;
    int Last(int list, size_t position) const;

    const std::vector<COutputState>& outputStates_;
    std::vector<CPath>& paths_;
    const std::vector<CEventEntry>& waveMarks_;
    size_t positions_[kListCount] = {};
    int current_ = kNone;
    bool stopped_ = false;
};

} // namespace lubrik
