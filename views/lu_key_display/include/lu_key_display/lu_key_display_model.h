// What the Lu key display shows at a paint: the port lists and key counts
// it took over from the last .DBG load, and the input state the firmware's
// RAM gives now. Qt-free; GUI thread.
#pragma once

#include "lu_key_display/key_display_tables.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace debugger {
class LuDebugInfo;
}

namespace views {

class LuKeyDisplayModel {
public:
    // Reads a RAM cell of the target (the RAM window's read).
    using RamReader = std::function<std::uint32_t(std::uint32_t address)>;

    static constexpr int kFirstCellWidth = 80;

    // `info` outlives the model.
    LuKeyDisplayModel(debugger::LuDebugInfo& info, RamReader readRam);

    // Takes the lists of a new load, then the tables of the current input
    // state; nothing before any load or for a state without a group.
    std::optional<KeyDisplayTables> Refresh();
    // In pixels: wide enough for the widest port or state name of the last
    // load taken.
    int CellWidth() const { return cellWidth_; }

private:
    debugger::LuDebugInfo& info_;
    RamReader readRam_;
    bool listsTaken_ = false;
    std::uint32_t keyScan_ = 0;
    std::uint32_t keyDirect_ = 0;
    std::uint32_t stateHigh_ = 0; // RAM addresses of the input state's nibbles
    std::uint32_t stateLow_ = 0;
    int cellWidth_ = kFirstCellWidth;
};

} // namespace views
