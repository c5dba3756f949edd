// Every list of named values the debugger's name/value windows show: four
// watch lists typed by the user, the register group, the "All" and "DS"
// symbol lists and the Auto and Local lists. One object for the whole run of
// the program; it is touched on the GUI thread only.
#pragma once

#include "watch/register_group.h"
#include "watch/step_refresh_guard.h"
#include "watch/watch_slot.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {
struct AsmState;
}

namespace debugger {

inline constexpr int kWatchListCount = 4;
// UpdateWatchList's list kind that selects the register group.
inline constexpr int kRegisterGroupListKind = 5;
// SetWatchItem's position that appends.
inline constexpr uint32_t kAppendWatchEntry = 0xFFFF;

enum WatchDirty : uint8_t { kWatchClean = 0, kWatchChangedByWindow = 2 };

struct WatchList {
    std::vector<std::string> names; // one per level-0 row, in row order
    WatchSlotList items;
    uint8_t dirty = kWatchClean;    // its window sets kWatchChangedByWindow on every change
};

class DebugLists {
public:
    explicit DebugLists(assembler::AsmState& state) : state_(state) {}
    DebugLists(const DebugLists&) = delete;
    DebugLists& operator=(const DebugLists&) = delete;

    WatchList& Watch(int list) { return watches_.at(static_cast<size_t>(list)); }
    RegisterGroup& Registers() { return registers_; }
    WatchSlotList& AllSymbols() { return all_; }
    WatchSlotList& IoSymbols() { return io_; }
    WatchSlotList& Auto() { return auto_; }
    WatchSlotList& Local() { return local_; }
    StepRefreshGuard& RefreshGuard() { return refreshGuard_; }

    // A window's edit of the row `row` (children counted): appends on the
    // empty row after the last item, inserts before the row with `insert`,
    // else renames or (empty text) removes it with its children. True when
    // the list changed; child rows and rows beyond the list refuse.
    bool UpdateWatchList(int listKind, int listIndex, std::string_view text, size_t row, bool insert);
    // `entry` is list << 16 | position (kAppendWatchEntry appends). Only the
    // name list changes; the rows follow at the next RefreshWatchLists.
    void SetWatchItem(uint32_t entry, std::string_view text);
    // Empties the four watch lists, names and rows.
    void ClearWatchLists();
    // Entering the debug layout: the watch rows anew from their names, the
    // register rows, and the "All" and "DS" lists from the build's symbols.
    void RefreshWatchLists();
    // After a stop: every level-0 watch row resolved again; one that now
    // stands elsewhere loses its children.
    void ReresolveWatchItems();

    // "Reset to default" of the register group.
    void LoadRegisterGroups();
    void RebuildRegisterItems();

    // A resolved row of `text` (kind 3 while no session holds the symbols).
    WatchSlot ResolvedSlot(std::string text) const;
    void Resolve(WatchSlot& slot) const;

private:
    assembler::AsmState& state_;
    std::array<WatchList, kWatchListCount> watches_;
    RegisterGroup registers_;
    WatchSlotList all_, io_, auto_, local_;
    StepRefreshGuard refreshGuard_;
};

} // namespace debugger
