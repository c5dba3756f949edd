/*
 * Turns the current input state into key tables: Refresh takes over the key counts and cell width
 * after a load, reads the state number from two RAM cells and lays out the group found for it.
 */
#include "lu_key_display/lu_key_display_model.h"

#include "lu_debug_info/lu_debug_info.h"

namespace views {
namespace {

// Pixels per character of a name, and one character to spare.
constexpr int kNameCharWidth = 9;

} // namespace

LuKeyDisplayModel::LuKeyDisplayModel(debugger::LuDebugInfo& info, RamReader readRam)
    : info_(info), readRam_(std::move(readRam))
{
}

std::optional<KeyDisplayTables> LuKeyDisplayModel::Refresh()
{
    if (info_.TakeNewData()) {
        listsTaken_ = true;
        keyScan_ = info_.GetKeyScanValue();
        keyDirect_ = info_.GetKeyDirectValue();
        cellWidth_ = static_cast<int>(info_.GetWidestName() + 1) * kNameCharWidth;
    }
    // A map of fewer than two entries leaves the earlier addresses in force.
    const std::vector<std::uint32_t>& map = info_.GetInputStateMemMap();
    if (map.size() >= 2) {
        stateHigh_ = map[0];
        stateLow_ = map[1];
    }
    if (!listsTaken_)
        return std::nullopt;
    // The mask drops what the shifted high cell carries beyond 8 bits: 1 and 2 give 18, 0x10 and 3
    // give 3.
    const std::uint32_t state = ((readRam_(stateHigh_) << 4) | readRam_(stateLow_)) & 0xFF;
    const debugger::InputStateGroup* group = info_.GetInputStateGroup(state);
    if (!group)
        return std::nullopt;
    return LayOutKeyTables({info_.GetPorts(), info_.GetInputPorts(), info_.GetOutputPorts(), keyScan_, keyDirect_,
                            group->name, group->states});
}

} // namespace views
