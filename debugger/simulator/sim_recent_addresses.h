// The data addresses the simulated program's log commands touched last, and
// the two-part list built from them: the 8 most recent distinct addresses
// and 8 sampled ones, with the list's callbacks that read, write and type
// the values of its rows. Run worker (the log commands) and GUI thread
// (the list), never at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace debugger {

class SimRecentAddresses {
public:
    static constexpr int kRingSize = 64;
    static constexpr int kListed = 8;
    static constexpr int kRows = 2 * kListed;
    // How far from the pc the samples are looked for.
    static constexpr int kSampledCode = 32;

    // -1 is no address.
    void Note(int32_t address);
    void Clear();

    // The most recent distinct addresses, newest first, then the distinct
    // samples that `sample` gives for the code addresses from `pc` on that
    // carry a line; unused entries -1.
    void BuildLists(int32_t pc, const std::function<bool(int32_t)>& hasLine,
                    const std::function<int32_t(int32_t)>& sample);
    // Rows 0-7 the recent addresses, 8-15 the samples; -1 for none.
    int32_t Row(int index) const;

private:
    std::array<int32_t, kRingSize> ring_{};
    int index_ = 0;
    bool wrapped_ = false;
    std::array<int32_t, kRows> rows_ = Empty();

    // Inline: the execution state holds these rows, and its header is
    // used by libraries that do not link the simulator.
    static constexpr std::array<int32_t, kRows> Empty()
    {
        std::array<int32_t, kRows> rows{};
        rows.fill(-1);
        return rows;
    }
};

struct RecentRow {
    int32_t address = -1;
    std::string value; // hexadecimal; empty for an empty row
};

// The list over the recent addresses: each row's value read and written
// through the target, the lists rebuilt after every access.
class SimRecentList {
public:
    struct Access {
        std::function<uint32_t(uint32_t address)> read;
        std::function<void(uint32_t address, uint32_t value)> write;
        std::function<void()> rebuild;
    };

    SimRecentList(SimRecentAddresses& addresses, Access access) : addresses_(addresses), access_(std::move(access)) {}

    // Reads row `index` into `value`, or writes `value` to it; false for an empty row.
    bool AccessEntry(int index, uint32_t& value, bool write);
    std::vector<RecentRow> FillRows();
    // A hexadecimal text typed for row `index`; false when it is no number.
    bool WriteEntryText(int index, std::string_view text);

private:
    SimRecentAddresses& addresses_;
    Access access_;
};

} // namespace debugger
