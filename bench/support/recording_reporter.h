// A console reporter that also keeps what each benchmark measured, so that a
// benchmark's main can print the comparison it makes as a ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                runs_.insert_or_assign(run.benchmark_name(), run);
    }

    // The run named `name`, or the first whose name continues it after a '/'
    // (its arguments, "real_time"); null when it did not run.
    const Run* Find(const std::string& name) const
    {
        auto found = runs_.lower_bound(name);
        if (found == runs_.end())
            return nullptr;
        const std::string& key = found->first;
        if (key == name || (key.size() > name.size() && key.compare(0, name.size(), name) == 0 &&
                            key[name.size()] == '/'))
            return &found->second;
        return nullptr;
    }

    // Adjusted real time of a run in its time unit, or 0 when it did not run.
    double RealTime(const std::string& name) const
    {
        const Run* run = Find(name);
        return run ? run->GetAdjustedRealTime() : 0;
    }

    // A counter of a run ("items_per_second", "lines/s", ...), or 0.
    double Counter(const std::string& name, const std::string& counter) const
    {
        const Run* run = Find(name);
        if (!run)
            return 0;
        auto found = run->counters.find(counter);
        return found == run->counters.end() ? 0 : found->second.value;
    }

private:
    std::map<std::string, Run> runs_;
};

} // namespace bench
