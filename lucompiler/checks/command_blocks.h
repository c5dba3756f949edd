// Which block (path, output state, macro state, wave-mark entry, sound
// archive) holds each command, for a pass that visits the commands in
// increasing order. The records of one list cover consecutive runs in
// increasing order, so each list's cursor only moves forward.
#pragma once

#include "records/records.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace lubrik {

class CCompiler;

// The record of one list that holds a command; the commands asked about
// never decrease.
template <typename Record> class RecordCursor {
public:
    explicit RecordCursor(std::span<const Record> records) : records_(records) {}

    const Record* Holding(int command)
    {
        while (position_ < records_.size() && records_[position_].last < command)
            ++position_;
        if (position_ < records_.size() && records_[position_].first <= command)
            return &records_[position_];
        return nullptr;
    }

    // The same, and lowers `sameUntil` to the last command for which the
    // answer is still this one.
    const Record* Holding(int command, int& sameUntil)
    {
        const Record* record = Holding(command);
        if (position_ < records_.size()) {
            const Record& next = records_[position_];
            sameUntil = std::min(sameUntil, record ? next.last : std::min(next.last, next.first - 1));
        }
        return record;
    }

private:
    std::span<const Record> records_;
    size_t position_ = 0;
};

class CommandBlocks {
public:
    // `commandCount` commands are walked.
    CommandBlocks(CCompiler& compiler, int commandCount);

    bool InOutputState(int command) { return outputStates_.Holding(command) != nullptr; }
    // The last command of the block that holds the command, or
    // `commandCount` when none does: a bracket left open is reported there,
    // so that it never swallows the commands of a later block. Asked for
    // nearly every command, it answers from the last look while the answer
    // stays the same.
    int BlockEnd(int command)
    {
        if (command > sameUntil_)
            LookUpBlockEnd(command);
        return blockEnd_;
    }

private:
    void LookUpBlockEnd(int command);

    RecordCursor<CPath> paths_;
    RecordCursor<COutputState> outputStates_;
    RecordCursor<CMacroState> macroStates_;
    RecordCursor<CEventEntry> waveMarks_;
    RecordCursor<COutputState> sdFiles_;
    int commandCount_;
    int blockEnd_ = 0;
    int sameUntil_ = 0; // the last command that blockEnd_ answers for
};

} // namespace lubrik
