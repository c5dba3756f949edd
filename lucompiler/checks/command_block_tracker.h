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
    CommandBlockTracker(const std::vector<COutputState>& outputStates, PathList& paths,
                        const std::vector<CEventEntry>& waveMarks)
        : outputStates_(outputStates), paths_(paths), waveMarks_(waveMarks) {}

    // Command i (1-based), in increasing order. Most commands go on the
    // current run: that needs no look at the lists.
    void Track(int i)
    {
        if (i > lastOfRun_)
            TrackAcross(i);
    }

private:
    enum List { kOutputStates, kPaths, kWaveMarks, kListCount, kNone = kListCount };

    void TrackAcross(int i);
    // Keep lastOfRun_ with the state it stands for.
    void SetRun(int list);
    void Stop();
    size_t Count(int list) const;
    int First(int list, size_t position) const;
    int Last(int list, size_t position) const;

    const std::vector<COutputState>& outputStates_;
    PathList& paths_;
    const std::vector<CEventEntry>& waveMarks_;
    size_t positions_[kListCount] = {};
    int current_ = kNone;
    // The last command that Track passes over without a look: the current
    // run's last, none without a run, all once stopped.
    int lastOfRun_ = 0;
};

} // namespace lubrik
