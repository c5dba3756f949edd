/*
 * Collects noted addresses in a ring and turns them into a fixed table of rows on request. Noting
 * only touches the ring; the rows change when BuildLists or Clear runs, so a reader sees the state
 * of the last build. The list class reads and writes target values through those rows and asks its
 * owner to rebuild them after a successful access.
 */
#include "simulator/sim_recent_addresses.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace debugger {
namespace {

// Adds `address` to the first free entry of [first, last) unless it is there already.
bool AddDistinct(int32_t* first, int32_t* last, int32_t address)
{
    // A repeated address keeps its earlier place, which in a newest-first walk is its most recent
    // use.
    if (std::find(first, last, address) != last)
        return false;
    int32_t* free = std::find(first, last, -1);
    if (free == last)
        return false;
    *free = address;
    return true;
}

} // namespace

void SimRecentAddresses::Note(int32_t address)
{
    if (address == -1)
        return;
    ring_[static_cast<size_t>(index_)] = address;
    // index_ is the next slot to fill; once wrapped_ is set, all 64 slots count as noted.
    if (++index_ == kRingSize) {
        index_ = 0;
        wrapped_ = true;
    }
}

void SimRecentAddresses::Clear()
{
    index_ = 0;
    wrapped_ = false;
    rows_ = Empty();
}

void SimRecentAddresses::BuildLists(int32_t pc, const std::function<bool(int32_t)>& hasLine,
                                    const std::function<int32_t(int32_t)>& sample)
{
    rows_ = Empty();
    int32_t* recent = rows_.data();
    const int noted = wrapped_ ? kRingSize : index_;
    // Adding kRingSize keeps the slot from going negative: with index_ 2, three back is (2 - 3 +
    // 64) % 64 = 63.
    for (int back = 1; back <= noted; ++back)
        AddDistinct(recent, recent + kListed, ring_[static_cast<size_t>((index_ - back + kRingSize) % kRingSize)]);
    int32_t* samples = recent + kListed;
    // Entries fill from the front, so a used last entry means the eight samples are complete and
    // the search can end early.
    for (int32_t address = pc; address < pc + kSampledCode && samples[kListed - 1] == -1; ++address) {
        if (!hasLine || !hasLine(address))
            continue;
        const int32_t value = sample ? sample(address) : -1;
        if (value != -1)
            AddDistinct(samples, samples + kListed, value);
    }
}

int32_t SimRecentAddresses::Row(int index) const
{
    return index >= 0 && index < kRows ? rows_[static_cast<size_t>(index)] : -1;
}

bool SimRecentList::AccessEntry(int index, uint32_t& value, bool write)
{
    const int32_t address = addresses_.Row(index);
    if (address == -1)
        return false;
    if (write) {
        if (access_.write)
            access_.write(static_cast<uint32_t>(address), value);
    } else {
        value = access_.read ? access_.read(static_cast<uint32_t>(address)) : 0;
    }
    // The rebuild may change which address a row holds, so it comes after the access.
    if (access_.rebuild)
        access_.rebuild();
    return true;
}

std::vector<RecentRow> SimRecentList::FillRows()
{
    std::vector<RecentRow> rows(SimRecentAddresses::kRows);
    for (int index = 0; index < SimRecentAddresses::kRows; ++index) {
        RecentRow& row = rows[static_cast<size_t>(index)];
        row.address = addresses_.Row(index);
        if (row.address == -1)
            continue;
        const uint32_t value = access_.read ? access_.read(static_cast<uint32_t>(row.address)) : 0;
        // Eight hexadecimal digits and the terminator fit.
        char text[12];
        std::snprintf(text, sizeof text, "%X", value);
        row.value = text;
    }
    return rows;
}

bool SimRecentList::WriteEntryText(int index, std::string_view text)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be digits: "1F" gives 31, while "0x1F" stops at the x and is refused, as
    // are an empty text and a value beyond 32 bits.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    return AccessEntry(index, value, true);
}

} // namespace debugger
