#include "register_list/c_reg_view.h"

namespace views {

int C_RegView::DrawRows(DisplayList& list, int y) const
{
    // While a run holds the target the module is the run's: the rows show their last texts.
    if (registers_.LuEmulatorMode() && !source_.Target().Busy())
        registers_.SaveItemValuesOnce();
    return LocalVarView::DrawRows(list, y);
}

debugger::TargetRead C_RegView::ReadValue(const assembler::AsmState& state, const debugger::WatchSlot& slot) const
{
    const auto mark = [](bool changed) { return changed ? debugger::kValueChanged : debugger::kValueUnchanged; };
    if (slot.item.text == kPcRowName) {
        const std::uint32_t pc = registers_.ProgramCounter();
        return {pc, debugger::AttributeOf(kPcWidth, mark(pc != registers_.RunStartProgramCounter()))};
    }
    if (registers_.LuEmulatorMode() && !slot.item.text.empty()) {
        if (const std::optional<std::uint32_t> item = MatchChipItem(registers_, slot.item.text))
            return {registers_.ReadItemValue(*item),
                    debugger::AttributeOf(kItemWidth, mark(registers_.ItemValueChanged(*item)))};
    }
    return LocalVarView::ReadValue(state, slot);
}

} // namespace views
