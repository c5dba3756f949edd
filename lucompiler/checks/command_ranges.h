// Which record's command range holds a command. The records of one list
// cover consecutive runs in increasing order, so a binary search finds it.
#pragma once

#include <algorithm>
#include <vector>

namespace lubrik {

template <typename Record> const Record* FindRecordHolding(const std::vector<Record>& records, int command)
{
    auto after = std::upper_bound(records.begin(), records.end(), command,
                                  [](int value, const Record& record) { return value < record.first; });
    if (after == records.begin())
        return nullptr;
    const Record& record = *(after - 1);
    return record.first <= command && command <= record.last ? &record : nullptr;
}

} // namespace lubrik
