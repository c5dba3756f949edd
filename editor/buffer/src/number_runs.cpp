/*
 * Works out a line's number from the run that holds it, so that no number is stored per line.
 * Edits cut the run at the line, so that whole runs can be shifted, dropped or handed over, and
 * then join neighbours that continue each other. A line in no run has number 0.
 */
#include "number_runs.h"

#include <algorithm>

namespace editor {

int NumberRuns::At(int line) const
{
    for (const Run& run : runs_)
        if (line < run.End())
            return line >= run.first ? run.number + (line - run.first) : 0;
    return 0;
}

void NumberRuns::CutAt(int line)
{
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (line <= run.first || line >= run.End())
            continue;
        // Built before run.count shrinks, since End() depends on it.
        const Run tail{line, run.End() - line, run.number + (line - run.first)};
        run.count = line - run.first;
        runs_.insert(runs_.begin() + static_cast<long>(i) + 1, tail);
        return;
    }
}

void NumberRuns::Join(size_t index)
{
    if (index + 1 >= runs_.size())
        return;
    Run& run = runs_[index];
    const Run& next = runs_[index + 1];
    if (run.End() == next.first && run.number + run.count == next.number) {
        run.count += next.count;
        runs_.erase(runs_.begin() + static_cast<long>(index) + 1);
    }
}

void NumberRuns::Insert(int line, int number)
{
    CutAt(line);
    size_t at = 0;
    while (at < runs_.size() && runs_[at].first < line)
        ++at;
    for (size_t i = at; i < runs_.size(); ++i)
        ++runs_[i].first;
    if (number == 0)
        return;
    runs_.insert(runs_.begin() + static_cast<long>(at), Run{line, 1, number});
    // The join with the next run comes first, as the other one may erase the run at this index.
    Join(at);
    if (at > 0)
        Join(at - 1);
}

void NumberRuns::Remove(int line)
{
    CutAt(line);
    CutAt(line + 1);
    for (size_t i = 0; i < runs_.size();) {
        Run& run = runs_[i];
        if (run.first == line) {
            runs_.erase(runs_.begin() + static_cast<long>(i));
            continue;
        }
        if (run.first > line)
            --run.first;
        ++i;
    }
    // Runs parted by the removed line now touch: numbers 1 to 3 and 4 to 6 become one run again.
    // After a join the index stays, to test the longer run against its new neighbour.
    for (size_t i = 0; i + 1 < runs_.size();)
        if (runs_[i].End() == runs_[i + 1].first && runs_[i].number + runs_[i].count == runs_[i + 1].number)
            Join(i);
        else
            ++i;
}

void NumberRuns::Assign(int count, int first)
{
    runs_.clear();
    if (count > 0)
        runs_.push_back({0, count, first});
}

void NumberRuns::SplitOff(int line, NumberRuns& tail)
{
    CutAt(line);
    const auto from = std::find_if(runs_.begin(), runs_.end(), [line](const Run& run) { return run.first >= line; });
    for (auto run = from; run != runs_.end(); ++run)
        tail.runs_.push_back({run->first - line, run->count, run->number});
    runs_.erase(from, runs_.end());
}

void NumberRuns::Append(const NumberRuns& other, int lines)
{
    const size_t joint = runs_.size();
    for (const Run& run : other.runs_)
        runs_.push_back({run.first + lines, run.count, run.number});
    if (joint > 0)
        Join(joint - 1);
}

} // namespace editor
